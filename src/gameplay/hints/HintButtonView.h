#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

#include <string>

namespace Varnet::Gameplay {

// A widget that toggles the whole-picture hint when the finger lifts off it: the overlay hears
// the release, not this view, so the view works whichever level's overlay is current. Placed on a
// canvas widget with a graphic that takes touches.
class HintButtonView : public Engine::Component, public Engine::PointerHandler {
public:
    // Raised on every release (the widget's own OnPointerUp is the handler's override, hence
    // the suffix).
    static inline Engine::Event<> OnPointerUpEvent;

    void OnPointerUp(const Engine::PointerEventData& data) override;
    std::string TypeName() const override { return "HintButtonView"; }
};

} // namespace Varnet::Gameplay
