#include "platform/ui/UiKinds.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <typeinfo>

namespace Engine {

namespace {

std::uint8_t Classify(const Component& c) {
    std::uint8_t kind = UiKinds::None;
    if (dynamic_cast<const RectTransform*>(&c) != nullptr) kind |= UiKinds::Rect;
    if (dynamic_cast<const Engine::Graphic*>(&c) != nullptr) kind |= UiKinds::Graphic;
    if (dynamic_cast<const Engine::CanvasGroup*>(&c) != nullptr) kind |= UiKinds::CanvasGroup;
    if (dynamic_cast<const RectMask2D*>(&c) != nullptr) kind |= UiKinds::Mask;
    if (dynamic_cast<const Engine::LayoutGroup*>(&c) != nullptr) kind |= UiKinds::LayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c) != nullptr) kind |= UiKinds::SizeFitter;
    if (dynamic_cast<const Engine::Canvas*>(&c) != nullptr) kind |= UiKinds::Canvas;
    return kind;
}

// Open addressing over the type_info addresses; a game has a few dozen component types. Two
// addresses for one type (a copy in another module) only take two slots with the same answer.
struct Slot {
    const std::type_info* type = nullptr;
    std::uint8_t kind = 0;
};
constexpr std::size_t SlotCount = 512;

} // namespace

std::uint8_t UiKinds::Of(const Component& component) {
    static std::array<Slot, SlotCount> slots{};
    const std::type_info* type = &typeid(component);
    // type_info objects lie side by side, at least 16 bytes apart: their addresses spread as they are.
    std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) % SlotCount;
    for (std::size_t probe = 0; probe < SlotCount; ++probe, i = (i + 1) % SlotCount) {
        Slot& slot = slots[i];
        if (slot.type == type) return slot.kind;
        if (slot.type == nullptr) {
            slot.type = type;
            slot.kind = Classify(component);
            return slot.kind;
        }
    }
    return Classify(component);
}

Component* UiKinds::First(const GameObject& object, Kind kind) {
    const auto& components = object.Components();
    // [0] is the Transform, never a UI component.
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        if ((Of(*c) & kind) != 0 && c->IsAlive()) return c;
    }
    return nullptr;
}

} // namespace Engine
