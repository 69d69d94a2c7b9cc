#pragma once

namespace Engine {

// Adds the widgets to the scene dump: every rect's "screenRect" ([x, y, width, height] in screen
// pixels), a text's "text" (its string as set, tags included), a selectable's "interactable",
// a toggle's "isOn", a slider's "value", an image's "fillAmount" and a canvas's "scaleFactor".
class UiSceneDescribers {
public:
    // Registering again only replaces the same describers.
    static void Register();
};

} // namespace Engine
