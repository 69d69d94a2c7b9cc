/*
 * Keeps the saved star ranking current and draws it as three podium places and a scrolling list.
 * InitializeLB repairs the stored board, then applies the weekly and daily changes and saves.
 * DisplayLB copies the player's stars into the board, sorts it and lets PopulateLB rebuild the
 * widgets. Update notices the popup opening and starts the scroll, which finds the player's row by
 * name and so needs the rows built first. The board and the player's star count are separate
 * fields of the save; the count is the source and the board's entry follows it.
 */
#include "ui/LeaderBoard.h"

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "ui/LBScriptableObjects.h"
#include "ui/LeaderBoardRows.h"
#include "ui/LeaderBoardStandings.h"
#include "ui/LeaderBoardWeek.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace Varnet::UserInterface {

namespace {

// Gives null when the root, the path or the text component is absent, so SetText skips a widget
// that a layout does not have.
Engine::Text* TextAt(Engine::GameObject* root, const std::string& path) {
    if (root == nullptr) return nullptr;
    Engine::Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
}

void SetText(Engine::GameObject* root, const std::string& path, const std::string& text) {
    if (Engine::Text* t = TextAt(root, path)) t->SetText(text);
}

void SetHighlight(Engine::GameObject* root, bool on) {
    if (root == nullptr) return;
    if (Engine::Transform* t = root->transform()->Find("Highlight")) t->gameObject()->SetActive(on);
}

} // namespace

// Fills only references that are still empty; ones assigned beforehand stay.
void LeaderBoard::GetDependencies() {
    if (!Game) Game = Utils::Persistent::Game();
    if (!UIManager) UIManager = Engine::FindObjectOfType<UserInterface::UIManager>(true);
}

// Looks the save up on demand, because InitializeLB and DisplayLB may be called before Start. The
// result can be null, so callers test it.
Save::Game* LeaderBoard::SaveComponent() {
    if (!Game) Game = Utils::Persistent::Game();
    return Game.Get();
}

void LeaderBoard::Start() {
    GetDependencies();
    // The screen manager's start-up normally ran it already; a scene without one still gets
    // its weekly and daily set-up here.
    InitializeLB();
}

// Compares the popup's visibility with the previous frame's, so the scroll starts once per opening
// and not on every frame the popup is up.
void LeaderBoard::Update() {
    const bool shown = Popup && Popup->activeInHierarchy();
    if (shown && !_PopupShown) {
        // Opened by a path that did not fill it first: it still shows this week's board.
        if (!_Populated) DisplayLB();
        SnapToPlayer();
    }
    _PopupShown = shown;
    if (ShowingLB) CalculateTime();
}

int LeaderBoard::GetCurrentDay() const {
    return LeaderBoardWeek::GetCurrentDay(Engine::Clock::Now());
}

void LeaderBoard::InitializeLB() {
    if (_Initialized) return;
    // Set before the checks below, so a missing save or an empty roster also uses up this
    // component's one set-up.
    _Initialized = true;
    GetDependencies();
    Save::Game* game = SaveComponent();
    if (game == nullptr) return;
    Save::PlayerData& data = game->Data;
    const std::vector<Save::LBPlayerEntry> roster = LBScriptableObjects::LoadRoster();
    if (roster.empty()) return; // said why; the stored board stays as it is

    bool changed = false;
    // A save with neither a board nor a set-up week is new and has nothing to repair. A week
    // without a board is damage: Repair gets an empty board and fills it from the roster. This
    // comes before the weekly step, which ranks last week from the stored board.
    if (data.LBPlayers || data.LBSetupWeek != 0) {
        if (!data.LBPlayers) data.LBPlayers.emplace();
        const std::string problem = LeaderBoardStandings::Repair(*data.LBPlayers, roster, data.LBPlayerStars);
        if (!problem.empty()) {
            Engine::Debug::LogWarning("LeaderBoard: the saved board had " + problem + "; repaired");
            changed = true;
        }
    }

    // The clock is read once for the seed, the week and the day, so midnight passing between the
    // steps cannot mix two dates.
    const Engine::DateTime now = Engine::Clock::Now();
    // One stream per day: the same seed on the same day deals the same gains.
    Engine::RandomStream random = Engine::Random::Fork("LeaderBoard " + now.ToString().substr(0, 10));
    const int week = LeaderBoardWeek::WeekNumber(now);
    // The week goes before the day: WeeklySetUp replaces the whole board, so a daily gain dealt
    // earlier would be lost.
    if (week != data.LBSetupWeek) {
        LeaderBoardStandings::WeeklySetUp(data, roster, LeaderBoardWeek::GetCurrentDay(now), week, random);
        changed = true;
    }
    // On the first day of a week too: the day's gain comes on top of the head start.
    if (now.Day != data.LBSetupDay) {
        LeaderBoardStandings::DailyUpdate(data, now.Day, random);
        changed = true;
    }
    if (changed) game->Save();
}

// Being const, it cannot store the save it looks up, so it repeats the lookup while Game is empty.
// The result is 0 both for a player in first place and when there is no board or no player entry.
int LeaderBoard::FindPlayerIndex() const {
    const Save::Game* game = Game.Get();
    if (game == nullptr) game = Utils::Persistent::Game();
    if (game == nullptr || !game->Data.LBPlayers) return 0;
    return LeaderBoardStandings::FindPlayerIndex(*game->Data.LBPlayers);
}

void LeaderBoard::SortPlayersArray() {
    if (Save::Game* game = SaveComponent(); game != nullptr && game->Data.LBPlayers)
        LeaderBoardStandings::SortPlayersArray(*game->Data.LBPlayers);
}

// The order matters: the board must exist before the player's stars go in, and the stars must be
// in before sorting, or the rows would show an outdated rank.
void LeaderBoard::DisplayLB() {
    InitializeLB();
    if (Save::Game* game = SaveComponent(); game != nullptr && game->Data.LBPlayers) {
        std::vector<Save::LBPlayerEntry>& players = *game->Data.LBPlayers;
        const auto i = static_cast<std::size_t>(FindPlayerIndex());
        // Index 0 can also mean "not found", so the name is checked before stars are written;
        // otherwise another entry could receive the player's score.
        if (i < players.size() && players[i].Name == LeaderBoardStandings::PlayerName)
            players[i].Stars = std::max(0, game->Data.LBPlayerStars);
        SortPlayersArray();
    }
    PopulateLB();
    CalculateTime();
}

void LeaderBoard::FillPlace(Engine::GameObject* place, const std::string& name, int stars, bool highlight) {
    if (place == nullptr) return;
    SetText(place, "Player/Name", name);
    SetText(place, "Stars/Text", std::to_string(stars));
    SetHighlight(place, highlight);
}

// Takes the player's sorted position and fills all three places whatever it is; an index above 2
// simply matches none of them. Highlights are cleared first, so none stays lit when there is no
// board. Places beyond the end of a short board get an empty name and 0 stars.
void LeaderBoard::IsPlayerInTop3(int index) {
    Engine::GameObject* places[3] = {PlayerOne.Get(), PlayerTwo.Get(), PlayerThree.Get()};
    for (Engine::GameObject* place : places)
        SetHighlight(place, false);
    Save::Game* game = SaveComponent();
    if (game == nullptr || !game->Data.LBPlayers) return;
    const std::vector<Save::LBPlayerEntry>& players = *game->Data.LBPlayers;
    for (int k = 0; k < 3; ++k) {
        if (k == index)
            FillPlace(places[k], LeaderBoardStandings::PlayerName, std::max(0, game->Data.LBPlayerStars),
                      true);
        else if (k < static_cast<int>(players.size()))
            FillPlace(places[k], players[static_cast<std::size_t>(k)].Name,
                      players[static_cast<std::size_t>(k)].Stars, false);
        else
            FillPlace(places[k], "", 0, false);
    }
}

// Adds one list row for a zero-based board position, or returns null when the save, board,
// content, position or prefab is unavailable. The object's name carries the one-based rank,
// position 11 being "Player 12", and AnimateScroll relies on that name.
Engine::GameObject* LeaderBoard::BuildRow(int position) {
    Save::Game* game = SaveComponent();
    Engine::RectTransform* content = Content.Get();
    if (game == nullptr || !game->Data.LBPlayers || content == nullptr) return nullptr;
    const std::vector<Save::LBPlayerEntry>& players = *game->Data.LBPlayers;
    if (position < 0 || position >= static_cast<int>(players.size())) return nullptr;
    Engine::GameObject* row = Engine::Prefabs::Instantiate(RowTemplate, content->transform());
    if (row == nullptr) return nullptr;
    const Save::LBPlayerEntry& entry = players[static_cast<std::size_t>(position)];
    row->SetName("Player " + std::to_string(position + 1));
    row->transform()->SetLocalScale(Engine::Vector3::One());
    SetText(row, "Position", std::to_string(position + 1));
    SetText(row, "Player/Name", entry.Name);
    SetText(row, "Stars/Text", std::to_string(entry.Stars));
    SetHighlight(row, false);
    if (auto* rect = row->GetComponent<Engine::RectTransform>()) {
        // The row is anchored to both top corners with its pivot at the top centre, so a width
        // delta of 0 spans the content. Its offset follows the number of rows already built, not
        // its rank: with RowStep at 152 the third row sits at -304 even if it shows rank 73.
        const float height = rect->sizeDelta().y;
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({0.0f, height});
        rect->SetAnchoredPosition({0.0f, -static_cast<float>(_Rows) * RowStep});
    }
    ++_Rows;
    return row;
}

// Appends positions from start up to but not including end, below the rows already there. The
// content height is set by PopulateLB, not here.
void LeaderBoard::InstantiatePlayers(int start, int end) {
    for (int k = start; k < end; ++k)
        BuildRow(k);
}

void LeaderBoard::PopulateLB() {
    Engine::RectTransform* content = Content.Get();
    if (content != nullptr) {
        // At once, not at the end of the frame: the rows made next are found by name.
        std::vector<Engine::GameObject*> old;
        // Gathered first, so the child list is not being walked while its entries are destroyed.
        for (Engine::Transform* child : content->transform()->Children())
            old.push_back(child->gameObject());
        for (Engine::GameObject* row : old)
            Engine::Object::DestroyImmediate(row);
    }
    // BuildRow uses this as the next vertical slot, so it must return to 0 once the old rows are
    // gone.
    _Rows = 0;
    _Populated = true;
    const int i = FindPlayerIndex();
    IsPlayerInTop3(i);
    Save::Game* game = SaveComponent();
    const int count =
        game != nullptr && game->Data.LBPlayers ? static_cast<int>(game->Data.LBPlayers->size()) : 0;
    const LeaderBoardRows rows = LeaderBoardRows::For(i, count);
    for (int k : rows.Positions) {
        Engine::GameObject* row = BuildRow(k);
        // BuildRow returns a row only when the save and its board exist, so game can be used here
        // without another test.
        if (row != nullptr && k == i) {
            SetText(row, "Player/Name", LeaderBoardStandings::PlayerName);
            SetText(row, "Stars/Text", std::to_string(std::max(0, game->Data.LBPlayerStars)));
            SetHighlight(row, true);
        }
    }
    if (content != nullptr) {
        // The height must match the rows built, since the scroll limits come from it: 100 rows at
        // 152 make 15200.
        content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(_Rows) * RowStep});
        // A shorter list than last time must not leave the view past its end.
        const float view = LBScrollRect ? LBScrollRect->ViewBounds().height : 0.0f;
        const float room = std::max(0.0f, static_cast<float>(_Rows) * RowStep - view);
        content->SetAnchoredPosition({0.0f, std::clamp(content->anchoredPosition().y, 0.0f, room)});
    }
}

// For a row top at 1520, row height 140, content 15200 and view 800 the centre calls for 1520 + 70
// - 400 = 1190. A row near the top would give a negative value and is held at 0; the far end is
// held at 15200 - 800 = 14400. A list shorter than its view stays at 0.
float LeaderBoard::ScrollTarget(float rowTop, float rowHeight, float contentHeight, float viewHeight) {
    const float centred = rowTop + rowHeight / 2.0f - viewHeight / 2.0f;
    return std::clamp(centred, 0.0f, std::max(0.0f, contentHeight - viewHeight));
}

// Stops a scroll still running before starting another, so two routines never move the content
// against each other.
void LeaderBoard::SnapToPlayer() {
    if (_Scroll) StopCoroutine(_Scroll);
    _Scroll = {};
    if (!gameObject()->activeInHierarchy()) return;
    _Scroll = StartCoroutine(AnimateScroll(FindPlayerIndex()));
}

Engine::Routine LeaderBoard::AnimateScroll(int index) {
    Engine::Ref<Engine::ScrollRect> scroll = LBScrollRect;
    Engine::Ref<Engine::RectTransform> content = Content;
    // The podium's indexes 0 to 2 have no list row, so they skip the movement and go straight to
    // restoring the scroll setting.
    Engine::Transform* row =
        content && index > 2 ? content->transform()->Find("Player " + std::to_string(index + 1)) : nullptr;
    auto* rowRect = row != nullptr ? row->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (scroll && rowRect != nullptr) {
        // The scroll rect would pull against the move; it lets go until the row is reached.
        scroll->SetVertical(false);
        scroll->StopMovement();
        // Rows hang below the content's top at negative y, so the sign is turned to get the
        // distance ScrollTarget expects.
        const float target = ScrollTarget(-rowRect->anchoredPosition().y, rowRect->sizeDelta().y,
                                          content->sizeDelta().y, scroll->ViewBounds().height);
        // Limits how far the list has to travel. With a target of 1190 and the content at 0 it
        // jumps to 890 first; at 1000 units a second the 290 units before the snap take about 0.29
        // s.
        float y = content->anchoredPosition().y;
        if (UIManager && UIManager->LevelCompleteLB)
            y = target + ScrollLead; // pushed up first, so the player sees the list settle on them
        else
            y = std::clamp(y, target - ScrollLead, target + ScrollLead);
        content->SetAnchoredPosition({0.0f, y});
        co_await Engine::WaitForSeconds(0.2f);
        // The content may be destroyed during a wait, so it is tested after each one. The final
        // assignment removes the remaining distance of up to 10 units.
        while (content && std::fabs(content->anchoredPosition().y - target) > SnapDistance) {
            const float now = content->anchoredPosition().y;
            content->SetAnchoredPosition(
                {0.0f, Engine::Mathf::MoveTowards(now, target, ScrollSpeed * Engine::Time::deltaTime())});
            co_await Engine::NextFrame();
        }
        if (content) content->SetAnchoredPosition({0.0f, target});
    }
    // Reached with or without a row to scroll to, so the list always ends up with the setting
    // LBScroll asks for.
    if (scroll) scroll->SetVertical(LBScroll);
    _Scroll = {};
}

// Keeps the public time fields and the label in step by filling both from one clock reading.
void LeaderBoard::CalculateTime() {
    const LeaderBoardWeek::TimeLeft left = LeaderBoardWeek::CalculateTime(Engine::Clock::Now());
    Days = left.Days;
    Hours = left.Hours;
    Minutes = left.Minutes;
    RemainingTime = left.RemainingTime;
    if (LBDisplayTime) LBDisplayTime->SetText(LeaderBoardWeek::Text(left));
}

} // namespace Varnet::UserInterface
