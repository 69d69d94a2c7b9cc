#pragma once

#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

#include <string>

namespace Varnet::Scenes {

// The fixed parts of a tray, laid out from the visible screen when the tray is created (and again
// whenever the deck is laid out for a new screen size): the
// strip's sprite mask and the deck's collider around the row of slots, the background, and the
// two arrow buttons in the margins beside the strip. Sits on the deck's child "Frame", whose
// scale undoes the deck's y scale so everything under it is sized in world units. Needs the
// deck above it and a main camera; without them it leaves the tray as built.
class TrayFrame : public Engine::Component {
public:
    // Strip padding around a slot, in piece sizes.
    static constexpr float Padding = 0.12f;

    void Awake() override { Layout(); }
    void OnEnable() override;
    void OnDisable() override;
    void Layout();

    std::string TypeName() const override { return "TrayFrame"; }

private:
    Engine::Subscription _Relaid;
};

} // namespace Varnet::Scenes
