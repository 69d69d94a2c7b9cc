#pragma once

#include "effects/StarSystemView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

namespace Varnet::Effects {

// Runs the star row each time the level-complete popup opens: the row starts empty, and after
// Delay the earned stars pop in, each over Duration.
class StarSystemController : public Engine::Component {
public:
    Engine::Ref<Effects::StarSystemView> StarSystemView; // the one beside it when unset
    float Delay = 1.5f;
    float Duration = 0.6f;

    void OnEnable() override;
    std::string TypeName() const override { return "StarSystemController"; }

private:
    Engine::Routine PlayAfterDelay();
};

} // namespace Varnet::Effects
