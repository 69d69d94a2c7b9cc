#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"

namespace Engine {

class GameObject;
class Selectable;

// Keyboard focus over the controls on screen: arrows move it to the nearest live, interactable
// control in that direction, Tab to the next one in reading order, Enter and Space press it; the
// focused control shows a ring. It works within the top-most shown popup, else within the screen
// shown. It reads keys in LateUpdate and leaves alone every key a component used this frame
// (Input::UseKey), so the gameplay's own keyboard play can take the keys it acts on.
class FocusNavigator : public Component {
public:
    // Puts the focus on the first control (reading order) under `root`, or clears it when none.
    static void FocusFirstUnder(GameObject* root);
    static void ClearFocus();
    static Selectable* Focused();

    void LateUpdate() override;

private:
    static inline SceneStatic<Ref<Selectable>> _Focused;
};

} // namespace Engine
