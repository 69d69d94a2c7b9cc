#pragma once

#include "gameplay/hints/HintState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

#include <string>

namespace Varnet::Gameplay {

class Board;

// The whole-picture hint: a sprite-only copy of the board's pieces laid over the board. The board
// adds it to its copy when a level is built. For now it sets the copy up and keeps it hidden;
// showing it on the hint button comes with the hint work. It goes when the level is
// complete or the player returns to the menu.
class HintController : public Engine::Component {
public:
    Engine::Ref<Gameplay::Board> Board;

    HintState State() const { return _HintState; }

    static inline Engine::Event<> OnInitialized;
    static inline Engine::Event<HintState> OnStateChanged;

    // Scales the copy to zero and fades its sprites out (at once when instant).
    void HideHint(bool instant);
    void DestroyMe();

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "HintController"; }

private:
    HintState _HintState = HintState::Hidden;
    bool _SetUp = false;
    Engine::Subscription _MenuSubscription;
    Engine::Subscription _LevelCompleteSubscription;
};

} // namespace Varnet::Gameplay
