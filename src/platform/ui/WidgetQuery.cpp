/*
 * Answers questions about the widgets on screen: which one a text refers to, and what texts can be
 * read. IsLive decides what counts, and TextOf gathers a widget's label from its object and those
 * below; FindTappable uses both. Shows and ShownTexts draw on the same Shown helper, so a failed
 * check and its report judge the same strings. Nothing is cached: each call searches the scene
 * again.
 */
#include "platform/ui/WidgetQuery.h"

#include "platform/core/GameObject.h"
#include "platform/core/LogText.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Engine {

namespace {

// A case-sensitive substring test. An empty needle is found in any haystack, so an empty search
// text matches every candidate.
bool Holds(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// "Play Button" (PLAY), "Hint Button" (an icon, no text): how an error names a widget.
std::string Describe(const Selectable* widget) {
    const std::string text = WidgetQuery::TextOf(*widget);
    std::string name = "'" + LogText::Excerpt(widget->gameObject()->name(), 60) + "'";
    if (!text.empty()) name += " (" + LogText::Excerpt(text, 60) + ")";
    return name;
}

// A level grid holds hundreds of buttons; a dozen names say enough.
std::string List(const std::vector<Selectable*>& widgets) {
    constexpr std::size_t Shown = 12;
    std::string out;
    for (std::size_t i = 0; i < widgets.size() && i < Shown; ++i)
        out += (out.empty() ? "" : ", ") + Describe(widgets[i]);
    // With 15 widgets, 12 are described and the text ends in " and 3 more".
    if (widgets.size() > Shown) out += " and " + std::to_string(widgets.size() - Shown) + " more";
    return out.empty() ? "none" : out;
}

// The strings the live, visible texts show, tags left out.
std::vector<std::string> Shown(const Scene& scene) {
    std::vector<std::string> out;
    for (const Text* t : scene.FindObjectsOfType<Text>()) {
        // The text's own colour is tested here because IsLive looks only at the alpha of the
        // canvas groups.
        if (!WidgetQuery::IsLive(*t) || t->color().a <= 0.0f) continue;
        std::string plain = t->richText() ? RichText::StripTags(t->text()) : t->text();
        if (!plain.empty()) out.push_back(std::move(plain));
    }
    return out;
}

} // namespace

// The null checks come before the geometry, which needs a rect on a canvas. A widget only partly
// in view still passes, since its rect has to overlap the screen and not lie within it.
bool WidgetQuery::IsLive(const Component& component) {
    const GameObject* object = component.gameObject();
    if (object == nullptr || !component.isActiveAndEnabled() || !object->activeInHierarchy()) return false;
    const auto* rect = object->GetComponent<RectTransform>();
    if (rect == nullptr || rect->canvas() == nullptr) return false;
    // Collapsed (scale 0) or slid off the screen.
    const Rect r = rect->screenRect();
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (r.width <= 0.0f || r.height <= 0.0f || !r.Overlaps(screen)) return false;
    return CanvasGroup::AlphaAt(object) > 0.0f;
}

std::string WidgetQuery::TextOf(const Selectable& widget) {
    std::string out;
    // Walks depth first with an explicit stack, so an object's own texts come before those of its
    // children. Inactive branches are walked too, but IsLive rejects their texts.
    std::vector<const Transform*> pending{widget.transform()};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        for (const Text* text : t->gameObject()->GetComponents<Text>()) {
            if (!IsLive(*text)) continue;
            const std::string plain = text->richText() ? RichText::StripTags(text->text()) : text->text();
            if (plain.empty()) continue;
            // Parts are joined by one space, so "Level" and "3" in two Text components become
            // "Level 3", and a search for that whole phrase finds the widget.
            out += (out.empty() ? "" : " ") + plain;
        }
        // Children in order: the stack takes them last first.
        for (int i = t->childCount() - 1; i >= 0; --i)
            pending.push_back(t->GetChild(i));
    }
    return out;
}

Selectable* WidgetQuery::FindTappable(const Scene& scene, std::string_view text, std::string& error) {
    std::vector<Selectable*> live;
    for (Selectable* widget : scene.FindObjectsOfType<Selectable>())
        if (IsLive(*widget) && widget->IsInteractable()) live.push_back(widget);
    // Matches by label and by name are kept apart so that a label wins: if one button shows "Play"
    // and another is merely named "Play Button", the first is returned and the search is not
    // ambiguous. Names count only when no label matches.
    std::vector<Selectable*> byText, byName;
    for (Selectable* widget : live) {
        if (Holds(TextOf(*widget), text)) byText.push_back(widget);
        if (Holds(widget->gameObject()->name(), text)) byName.push_back(widget);
    }
    const std::vector<Selectable*>& matches = byText.empty() ? byName : byText;
    const std::string quoted = "'" + LogText::Excerpt(text) + "'";
    // Success leaves `error` as the caller passed it, so the returned pointer, not the string,
    // tells whether the search worked.
    if (matches.size() == 1) return matches.front();
    if (matches.empty())
        error = "no live, interactable widget shows or is named " + quoted + " (" +
                std::to_string(live.size()) + " live: " + List(live) + ")";
    else
        error = std::to_string(matches.size()) + " live widgets " +
                (byText.empty() ? "are named " : "show ") + quoted + ": " + List(matches);
    return nullptr;
}

bool WidgetQuery::Shows(const Scene& scene, std::string_view text) {
    // Each string is tested alone, so a phrase split over two Text components is not found here,
    // though TextOf would join it.
    for (const std::string& shown : Shown(scene))
        if (Holds(shown, text)) return true;
    return false;
}

std::string WidgetQuery::ShownTexts(const Scene& scene) {
    constexpr std::size_t Listed = 12;
    const std::vector<std::string> shown = Shown(scene);
    std::string out;
    // Each excerpt is quoted separately, which keeps a comma inside a text distinct from the
    // separators.
    for (std::size_t i = 0; i < shown.size() && i < Listed; ++i)
        out += (out.empty() ? "'" : ", '") + LogText::Excerpt(shown[i], 60) + "'";
    if (shown.size() > Listed) out += " and " + std::to_string(shown.size() - Listed) + " more";
    return out.empty() ? "no text" : out;
}

} // namespace Engine
