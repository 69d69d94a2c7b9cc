/*
 * Hooks the UI widgets into the scene dump: one lambda per component type, each given the
 * component and the JSON entry to which it adds its keys. UiSystem::Current calls Register
 * whenever it builds a system for a runtime, so it may run more than once in a process. The
 * lambdas capture nothing and so depend on no system's lifetime.
 */
#include "platform/ui/UiSceneDescribers.h"

#include "platform/core/SceneDump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Engine {

void UiSceneDescribers::Register() {
    SceneDump::RegisterDescriber<RectTransform>([](const RectTransform& rt, nlohmann::json& entry) {
        // A rect under no canvas gets no "screenRect" key, so whoever reads the dump must allow
        // for its absence.
        if (rt.canvas() == nullptr) return;
        Rect r = rt.screenRect();
        entry["screenRect"] = {r.x, r.y, r.width, r.height};
    });
    SceneDump::RegisterDescriber<Canvas>([](const Canvas& c, nlohmann::json& entry) {
        entry["scaleFactor"] = c.scaleFactor();
        entry["canvasSortingOrder"] = c.sortingOrder();
    });
    SceneDump::RegisterDescriber<Text>(
        [](const Text& t, nlohmann::json& entry) { entry["text"] = t.text(); });
    SceneDump::RegisterDescriber<Image>([](const Image& i, nlohmann::json& entry) {
        // An image of another type leaves the key out instead of reporting a fill amount.
        if (i.type() == Image::Type::Filled) entry["fillAmount"] = i.fillAmount();
    });
    SceneDump::RegisterDescriber<Selectable>(
        [](const Selectable& s, nlohmann::json& entry) { entry["interactable"] = s.IsInteractable(); });
    SceneDump::RegisterDescriber<Toggle>(
        [](const Toggle& t, nlohmann::json& entry) { entry["isOn"] = t.isOn(); });
    SceneDump::RegisterDescriber<Slider>(
        [](const Slider& s, nlohmann::json& entry) { entry["value"] = s.value(); });
}

} // namespace Engine
