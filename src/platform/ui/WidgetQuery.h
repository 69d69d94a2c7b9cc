#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Component;
class Scene;
class Selectable;

// Finds widgets as a player sees them, for scripts ("tapon", "expect"). Only what is live counts:
// its object active, the component enabled, on a canvas, with an area that is on the screen, and
// not faded out by the canvas groups above it (a popup left active at alpha 0 shows nothing). A
// text also needs a colour that is not transparent. Texts are compared without their rich-text
// tags, case and all.
class WidgetQuery {
public:
    // The one live, interactable widget whose text holds `text`, or, when no widget's text does,
    // whose object name holds it (an icon button has no text). Null when none or several match;
    // `error` then says which, naming the several.
    static Selectable* FindTappable(const Scene& scene, std::string_view text, std::string& error);
    // Whether a live text shows a string holding `text`.
    static bool Shows(const Scene& scene, std::string_view text);
    // Every non-empty string the live texts show, in scene order, each quoted and shortened, joined
    // by ", " (at most a dozen, then how many more): what a failed expectation saw instead.
    static std::string ShownTexts(const Scene& scene);

    static bool IsLive(const Component& component);
    // The strings of the live texts on the widget's object and below it, tags left out, joined by
    // a space.
    static std::string TextOf(const Selectable& widget);
};

} // namespace Engine
