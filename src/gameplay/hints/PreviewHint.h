#pragma once

#include "gameplay/level/Mode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector3.h"
#include "utils/Executer.h"
#include "utils/InvokeId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Text;
}

namespace Varnet::Gameplay {

class Board;
class HintController;
class LevelManager;

// The hint and extras buttons of the play screen, the solved-picture preview and the flight of
// the extras icon into its bar. It sits on the hint button. Paying is the screen manager's
// business; it calls in here once a hint or extras reward is paid.
//
// The preview hides the play screen and lays the overlay over the board; touches do nothing for
// its first 0.5 s, then the next touch anywhere closes it. Extra moves or time are handed to the
// modes only when the flying icon reaches the bar, never when the reward is granted.
//
// Scene objects are set by the scene; the mode bars ("TimerBar", "MovesBar", "MovesModeText") are
// looked up by name when the button is set up if the scene left them empty. Any of them may be
// missing: what is not there is skipped.
class PreviewHint : public Engine::Component {
public:
    // Raised when the extras icon reaches its bar: apply the extra moves or time then.
    static inline Engine::Event<> RewardGainedMoves;
    static inline Engine::Event<> RewardGainedTime;
    // A hint or extras reward was delivered (level index).
    static inline Engine::Event<int> HintPowerUpConsumed;
    static inline Engine::Event<int> TimePowerUpConsumed;
    static inline Engine::Event<int> MovesPowerUpConsumed;

    bool PreviewingHint = false; // the solved picture is showing; the board takes no input
    bool HintPreview = false;    // the preview has been open 0.5 s: the next touch closes it

    Engine::Ref<Gameplay::Board> Board;
    Engine::Ref<Gameplay::LevelManager> LevelManager;
    Engine::Ref<Gameplay::HintController> HintController;

    Engine::Ref<Engine::GameObject> RestartButton, BackButton, LevelNumber, CloseButton;
    Engine::Ref<Engine::GameObject> StatusBar; // the fit counter, hidden with the rest
    Engine::Ref<Engine::GameObject> TimerBar, MovesBar, MovesModeText;
    Engine::Ref<Engine::GameObject> Deck, DeckLeftButton, DeckRightButton;
    Engine::Ref<Engine::GameObject> HeadingText, TapAnywhereText;
    // The badges: an advert mark, or a bubble with the power-up count in a text inside it.
    Engine::Ref<Engine::GameObject> AdBubbleHint, PowerBubbleHint, AdBubbleExtras, PowerBubbleExtras;
    Engine::Ref<Engine::GameObject> ExtrasRVAdButton;
    Engine::Ref<Engine::Text> ExtrasRVAdButtonText;
    // Their images also become the extras button's image.
    Engine::Ref<Engine::GameObject> ExtraTimeIcon, ExtraMovesIcon;

    // Recorded when the button is set up, put back after the preview.
    Engine::Vector3 DeckScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 LeftButtonPosition, RightButtonPosition;

    // The board is ready: find the level's overlay and board, lay out the preview, show the
    // buttons with their badges.
    void SetupHintButton();
    void ShowHintButton();
    void ShowExtrasButton();
    void HideHintButton();
    void ShowLevelHint();
    void HideLevelHint();
    // A hint has been paid for: it is now free on this level in this mode, and opens at once.
    void HintRewardGained();
    // Extra time or moves have been paid for: the icon flies into the mode's bar.
    void ExtrasRewardGained();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    std::string TypeName() const override { return "PreviewHint"; }

private:
    void FindDependencies();
    // The buttons (and the icons' homes) just above the tray, whose height follows the screen's.
    void PlaceButtonRow();
    void HidePlayScreen();
    // The play screen as it was before the preview; at once when instant.
    void ShowPlayScreen(bool instant);
    // Ends the preview; at once when instant (the screen is being left).
    void ClosePreview(bool instant);
    Engine::Routine ExtrasAnimation(Engine::Ref<Engine::GameObject> icon, Engine::Ref<Engine::GameObject> bar,
                                    Gameplay::Mode mode);
    static void RaiseExtrasReward(Gameplay::Mode mode);
    Engine::Vector3& HomeOf(const Engine::Ref<Engine::GameObject>& icon);

    std::optional<Utils::Executer> _Executer;
    std::optional<Utils::InvokeId> _OpenCall;
    int _Flights = 0;
    std::int64_t _SetUpFrame = -1;
    Engine::Vector3 _TimeIconHome, _MovesIconHome;
    // The bars' scales when the preview opened: the mode display hides the bars a mode does not
    // use by scale, and closing the preview must not bring those back.
    Engine::Vector3 _TimerBarScale, _MovesBarScale, _MovesModeTextScale;
    Engine::Subscription _HintReward, _ExtrasReward, _ShowHintButton, _ShowLevelHint, _HideLevelHint,
        _LevelRestarted, _LevelComplete, _LevelFail;
};

} // namespace Varnet::Gameplay
