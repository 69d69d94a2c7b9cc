#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <string>

namespace Varnet::Save {
class Game;
}

namespace Varnet::UserInterface {

class UIManager;

// The weekly ranking of the player against the simulated roster: set up once per launch, shown
// in its popup with the podium, the rows around the player and the time left in the week. It
// sits on an object that stays active, so its first frame and its scroll run while the popup is
// hidden; the widgets it fills are the popup's.
class LeaderBoard : public Engine::Component {
public:
    static constexpr int TotalTime = 604800; // seconds in a week
    static constexpr const char* RowTemplate = "Prefabs/UI/LB_Player";
    // The list moves to the player's row at this speed and snaps within SnapDistance of it.
    static constexpr float ScrollSpeed = 1000.0f;
    static constexpr float SnapDistance = 10.0f;
    // How far off the player's row the automatic scroll starts at most, so it is seen and short.
    static constexpr float ScrollLead = 300.0f;

    Engine::Ref<Save::Game> Game;
    Engine::Ref<UserInterface::UIManager> UIManager;
    bool ShowingLB = false; // the popup is visible: the countdown is refreshed
    bool LBScroll = false;  // the list may be scrolled by hand after the automatic scroll
    Engine::Ref<Engine::Text> LBDisplayTime;
    // Podium places 1-3, each with "Player/Name", "Stars/Text" and "Highlight".
    Engine::Ref<Engine::GameObject> PlayerOne, PlayerTwo, PlayerThree;
    // The popup these widgets are on: each time it opens the list scrolls to the player.
    Engine::Ref<Engine::GameObject> Popup;
    Engine::Ref<Engine::ScrollRect> LBScrollRect;
    Engine::Ref<Engine::RectTransform> Content;
    // Rows are laid out top down this far apart.
    float RowStep = 152.0f;
    int Days = 0, Hours = 0, Minutes = 0, RemainingTime = 0;

    // The weekly and daily set-up; runs once per launch, before the screen manager's start-up
    // decides whether last week earned the leaderboard chest. A second call does nothing.
    void InitializeLB();
    // The player's stars onto the board, the ranking, and the podium and rows rebuilt.
    void DisplayLB();
    // Scrolls the list to the player's row, then lets the player scroll when LBScroll is set.
    void SnapToPlayer();
    int FindPlayerIndex() const;
    void SortPlayersArray();
    void PopulateLB();
    void IsPlayerInTop3(int index);
    void InstantiatePlayers(int start, int end);
    Engine::Routine AnimateScroll(int index);
    void CalculateTime();
    int GetCurrentDay() const;

    // The content position that centres a row whose top is `rowTop` below the content's top,
    // kept inside the list.
    static float ScrollTarget(float rowTop, float rowHeight, float contentHeight, float viewHeight);

    bool Initialized() const { return _Initialized; }

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "LeaderBoard"; }

private:
    void GetDependencies();
    Save::Game* SaveComponent();
    Engine::GameObject* BuildRow(int position);
    void FillPlace(Engine::GameObject* place, const std::string& name, int stars, bool highlight);

    bool _Initialized = false;
    bool _PopupShown = false;
    bool _Populated = false;
    int _Rows = 0;
    Engine::Coroutine _Scroll;
};

} // namespace Varnet::UserInterface
