#pragma once

#include "gameplay/hints/HintState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tweens/Tween.h"

#include <string>
#include <vector>

namespace Varnet::Utils {
class SpriteGroup;
}

namespace Varnet::Gameplay {

class Board;
class Selector;

// The whole-picture hint: a sprite-only copy of the board's pieces, every one in its own cell,
// laid over the board. The board adds it to its copy when a level is built; it starts hidden and
// is shown and hidden by the hint preview (or toggled by a hint view's release). It goes when the
// level is complete or restarted, or the player returns to the menu. While hidden its pieces sleep
// (inactive), so a frame spends nothing on them until the hint is shown.
class HintController : public Engine::Component {
public:
    Engine::Ref<Gameplay::Board> Board;
    Engine::Ref<Gameplay::Selector> Selector;
    // The copy holds sprites only already (the board makes it so): nothing to take apart.
    bool SpritesOnly = false;

    HintState State() const { return _HintState; }
    Utils::SpriteGroup* SpriteGroup() const;
    // The copy's "Main" and "Outline" sprites, collected on first use.
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Pieces();
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Outlines();

    static inline Engine::Event<> OnInitialized;
    static inline Engine::Event<HintState> OnStateChanged;

    // Lays the copy over every piece on the board (the draw order is taken now, above the last
    // picked piece), opaque at once, and grows it to the board's scale over 0.2 s.
    void ShowHint(bool instant);
    // Scales the copy to zero and fades its sprites out (at once when instant).
    void HideHint(bool instant);
    // Hidden to shown and back.
    void PointerUp();
    void DestroyMe();

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "HintController"; }

private:
    void Collect();
    void KillFades();
    void Sleep();
    void Wake();

    HintState _HintState = HintState::Hidden;
    bool _SetUp = false;
    bool _Collected = false;
    bool _FadeStarted = false;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _Pieces;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _Outlines;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _Keys;
    std::vector<Engine::Ref<Engine::GameObject>> _Sleeping;
    Engine::Tween _Scale;
    Engine::Subscription _MenuSubscription;
    Engine::Subscription _LevelRestartedSubscription;
    Engine::Subscription _LevelCompleteSubscription;
    Engine::Subscription _PointerUpSubscription;
};

} // namespace Varnet::Gameplay
