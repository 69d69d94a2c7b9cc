/*
 * Plays levels by injecting pointer presses, moves and releases, advancing one small step each
 * time BeforeFrame is called. Game events merely set flags and times; the next BeforeFrame acts on
 * them in a fixed order: new level, completion, loss, watchdog, then the gesture. Plan chooses one
 * gesture, StepCarry or StepSwipe performs it over the following frames, and control returns to
 * Plan. Once a level is over, StepPopups taps through the screens that follow. Play opens a batch
 * of levels, Finish closes it with a summary, and Fail ends it with an error.
 */
#include "app/Autoplayer.h"

#include "effects/LevelEndButtonsAnimation.h"
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Varnet::Utils {

namespace {

using Gameplay::BoardHolder;
using Gameplay::NeighbourType;
using Gameplay::Piece;

// Gesture sizes are fractions of the screen height, so a small window plays like a phone.
constexpr float LiftFraction = 0.0125f;      // the upward move that picks a tray piece
// In a window 1000 pixels high this is 100 pixels a frame, so a drag of 450 pixels takes five
// moves.
constexpr float DragStepFraction = 0.1f;     // longest pointer move of one drag frame
// In a window 1000 pixels high this is 60 pixels a frame.
constexpr float SwipeStepFraction = 0.06f;   // longest pointer move of one swipe frame
// The floor for the lift and for a swipe step, whose fractions would come out too small in a low
// window: at 600 pixels the lift fraction gives 7.5, so 12 is used.
constexpr float MinimumStepPixels = 12.0f;   // clearly more than the selector's 5-pixel margin
// On a screen 1000 pixels wide the pointer swipes between x = 40 and x = 960.
constexpr float SwipeMarginFraction = 0.04f; // a swipe stays this far from the screen's sides
// A tray piece waits this long for the pick: the lift picks it at once, a still finger after
// the selector's hold time.
constexpr int PickWaitFrames = 20;
// Frames the pointer rests on the goal for the piece to arrive, at most.
constexpr int SettleFrames = 45;
// A swipe that has taken this many steps is ended where it stands, and Plan looks at the tray
// afresh.
constexpr int SwipeFrames = 90;
// Centre of a dropped piece within this share of a cell from the cell's centre.
constexpr float CellTolerance = 0.25f;
// A swipe ends this many piece sizes from its goal (a slot shows whole a quarter beyond).
constexpr float SwipeTolerance = 0.1f;
// A tray piece rests when its drop-in has ended.
constexpr float RestingDistance = 0.02f;

constexpr std::array<NeighbourType, 4> Sides{NeighbourType::Up, NeighbourType::Right, NeighbourType::Left,
                                             NeighbourType::Down};

// Zero counts as positive, so a step scaled by this sign cannot vanish.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

// Moves at most maxStep along the straight line: from (0, 0) towards (300, 400) with a step of 100
// the length is 500, the factor 0.2 and the result (60, 80). Within reach it returns the target
// itself, which lets StepCarry compare the pointer with its goal exactly.
Engine::Vector2 StepTowards(Engine::Vector2 from, Engine::Vector2 to, float maxStep) {
    const Engine::Vector2 d = to - from;
    const float length = d.Magnitude();
    if (length <= maxStep || length <= 0.0f) return to;
    return from + d * (maxStep / length);
}

// The pieces linked to this one, itself included.
std::vector<Piece*> GroupOf(Piece* piece) {
    // The list serves as its own work queue: members added at the end are visited later by the
    // same loop. The index stays valid when the vector grows, and the search before adding stops
    // links that lead back to a known piece from looping forever.
    std::vector<Piece*> members{piece};
    for (std::size_t i = 0; i < members.size(); ++i)
        for (const auto& [side, link] : members[i]->GroupedNeighbours()) {
            Piece* other = link.Get();
            if (other != nullptr && std::find(members.begin(), members.end(), other) == members.end())
                members.push_back(other);
        }
    return members;
}

} // namespace

// The delegated constructor has subscribed to the events before Play runs. _QuitsApp must be set
// first, because Play with no levels goes straight to Finish, which reads it.
Autoplayer::Autoplayer(int levels, LineSink sink, Engine::InputMode input)
    : Autoplayer(Idle{}, std::move(sink), input) {
    _QuitsApp = true;
    Play(levels);
}

// Subscribes without starting to play. The callbacks capture this and just record what happened,
// so no input is injected from inside a game event.
Autoplayer::Autoplayer(Idle, LineSink sink, Engine::InputMode input)
    : _Sink(std::move(sink)), _Injector(input) {
    _LevelStart = Gameplay::LevelManager::LevelStart.Subscribe([this](int number) { LevelStarted(number); });
    _LevelComplete =
        Gameplay::LevelManager::LevelComplete.Subscribe([this](int levelID) { LevelCompleted(levelID); });
    _LevelFail = Gameplay::LevelManager::LevelFail.Subscribe([this] { _LevelLost = true; });
    // The moment play opens counts as progress, so the time spent dealing the pieces is not
    // charged to the first move.
    _CanPlaySubscription = Gameplay::Board::CanPlay.Subscribe([this](bool canPlay) {
        _CanPlay = canPlay;
        if (canPlay) _LastProgressTime = Engine::Time::timeAsDouble();
    });
    _LastProgressTime = Engine::Time::timeAsDouble();
}

std::string Autoplayer::FormatLine(const LevelReport& r) {
    char line[160];
    // Gives, for example, "level 12  4x6  24 pieces  18 moves  35.2 s". Longer text would be cut
    // at the buffer's end, not written past it.
    std::snprintf(line, sizeof line, "level %d  %dx%d  %d pieces  %d moves  %.1f s", r.LevelID, r.Width,
                  r.Height, r.Pieces, r.Moves, r.Seconds);
    return line;
}

void Autoplayer::LevelStarted(int levelNumber) {
    // The number waits here until Play or BeforeFrame adopts the level. Clearing the completion
    // means that one found together with a start came after that start and belongs to the new
    // level.
    _StartedLevel = levelNumber;
    _CompletedLevel.reset();
    _CanPlay = false;
    _LevelOver = false;
    _LevelLost = false;
    _LevelStartTime = Engine::Time::timeAsDouble();
}

void Autoplayer::LevelCompleted(int levelID) {
    _CompletedLevel = levelID;
    _LevelOver = true;
    // The time is taken at the event itself, as the report is not stored until a later
    // BeforeFrame.
    _Current.Seconds = Engine::Time::timeAsDouble() - _LevelStartTime;
}

void Autoplayer::Play(int levels) {
    // What happened before this call is the game's own: a level started then is adopted, a
    // completion then is not one of these levels.
    if (_StartedLevel) AdoptLevel();
    _CompletedLevel.reset();
    _Error.clear();
    _Finished = false;
    _QuitAt.reset();
    // Reports of earlier batches stay in the list. With 3 stored, Play(2) sets the batch start to
    // 3 and the target to 5; a negative request counts as zero.
    _BatchStart = _Reports.size();
    _Target = _Reports.size() + static_cast<std::size_t>(std::max(levels, 0));
    _LastProgressTime = Engine::Time::timeAsDouble();
    _LastProgress = ProgressScore();
    // An empty batch ends at once, and Finish then quits without lingering if this autoplayer owns
    // the run.
    if (levels <= 0) {
        Finish();
        return;
    }
    _Playing = true;
    // A level is already under way, so play goes on from its present state instead of waiting for
    // the next start.
    if (_LevelNumber > 0 && !_LevelOver) {
        _Phase = Phase::WaitPlay;
        _Activity = "waiting for the pieces to be dealt";
        // The drops made before count with the level.
        if (const Gameplay::LevelManager* manager = Gameplay::LevelManager::Current())
            _Current.Moves = manager->MovesPlayed;
    } else {
        _Phase = Phase::WaitLevel;
        _Activity = _LevelNumber > 0 ? "waiting for the level after level " +
                                           std::to_string(_Current.LevelID) + " to start"
                                     : "waiting for the first level to start";
    }
}

void Autoplayer::AdoptLevel() {
    // A gesture still held from the previous level is let go before the state turns to the new
    // one.
    Release();
    _LevelNumber = *_StartedLevel;
    _StartedLevel.reset();
    // FindScene searches again just for references that are empty, so the previous level's board
    // has to be dropped here first.
    _Board.Reset();
    FindScene();
    _Current = LevelReport{};
    // Without a board the report keeps its zeros; HandleCompletion then fills in the level id from
    // the event.
    if (_Board) {
        _Current.LevelID = _Board->LevelID;
        _Current.Width = _Board->Width;
        _Current.Height = _Board->Height;
        _Current.Pieces = static_cast<int>(_Board->Pieces.size());
    }
    _LastProgressTime = Engine::Time::timeAsDouble();
    // The score of the board as dealt is the baseline, so pieces already at home do not pass for
    // progress.
    _LastProgress = ProgressScore();
    _Phase = Phase::WaitPlay;
    _Activity = "waiting for the pieces to be dealt";
}

// To be called once a frame, ahead of the game's own update of that frame. Each early return
// leaves the remaining work to the next call.
void Autoplayer::BeforeFrame() {
    if (_QuitAt) {
        if (Engine::Time::unscaledTimeAsDouble() >= *_QuitAt) {
            _QuitAt.reset();
            _Finished = true;
            Engine::Application::Quit();
        }
        return;
    }
    if (!_Playing) return;
    // Adoption comes before completion, so a level that started and ended between two calls is
    // credited with its own report.
    if (_StartedLevel) AdoptLevel();
    if (_CompletedLevel) {
        HandleCompletion();
        if (!_Playing) return;
    }
    // A loss matters just while the level is still open; after a completion it is ignored.
    if (_LevelLost && !_LevelOver) {
        Fail("the level was lost (out of time or moves)");
        return;
    }
    // The watchdog can end the run through Fail, so _Playing is tested again before any input is
    // made. It also covers the popups, where a screen that will not go away would otherwise hold
    // the run forever.
    Watchdog();
    if (!_Playing) return;
    if (_LevelOver) {
        StepPopups();
        return;
    }
    if (_Deck) {
        // How far the strip moved over the last frame: it moves about as far over the next.
        _Drift = _Deck->ContentOffset() - _LastContentOffset;
        _LastContentOffset = _Deck->ContentOffset();
    }

    switch (_Phase) {
    case Phase::WaitLevel:
    case Phase::Done:
        return;
    case Phase::WaitPlay:
        // Once play is open, control falls through and the first gesture is planned in this same
        // frame.
        if (!_CanPlay) return;
        _Phase = Phase::Plan;
        [[fallthrough]];
    case Phase::Plan:
        Plan();
        break;
    case Phase::Carry:
        StepCarry();
        break;
    case Phase::Swipe:
        StepSwipe();
        break;
    }
}

void Autoplayer::HandleCompletion() {
    const int levelID = *_CompletedLevel;
    // Cleared before anything else, so one completion cannot be reported twice.
    _CompletedLevel.reset();
    if (_LevelNumber == 0) return; // a level started before the autoplayer
    Release();
    if (_Current.LevelID == 0) _Current.LevelID = levelID;
    _Reports.push_back(_Current);
    const std::string line = FormatLine(_Current);
    Engine::Debug::Log("Autoplayer " + line);
    if (_Sink) _Sink(line);
    // A difference in the move counts is logged as a warning and does not stop the run.
    if (const Gameplay::LevelManager* manager = Gameplay::LevelManager::Current();
        manager != nullptr && manager->MovesPlayed != _Current.Moves)
        Engine::Debug::LogWarning("Autoplayer level " + std::to_string(_Current.LevelID) +
                                  ": the game counted " + std::to_string(manager->MovesPlayed) +
                                  " moves, the autoplayer made " + std::to_string(_Current.Moves));

    _LastProgressTime = Engine::Time::timeAsDouble();
    _Phase = Phase::WaitLevel;
    if (_Reports.size() >= _Target) {
        Finish();
        return;
    }
    // CurrentLevel counts from zero: in a pack of 10 levels the last is 9, and 9 + 1 >= 10 ends
    // the batch here even if more levels were asked for.
    const Gameplay::LevelManager* manager = Gameplay::LevelManager::Current();
    if (manager != nullptr && manager->CurrentLevel + 1 >= static_cast<int>(manager->Levels().size())) {
        Engine::Debug::Log("Autoplayer level " + std::to_string(levelID) + " is the last level of the pack");
        Finish();
        return;
    }
    _Activity = Gameplay::LevelManager::Mode == Gameplay::Mode::Relax
                    ? "waiting for the level after level " + std::to_string(levelID) + " to start"
                    : "waiting for the level-end popup of level " + std::to_string(levelID);
}

namespace {

// A popup is up when it is switched on and has faded in; a faded one may stay switched on under
// the next.
bool Showing(const Engine::GameObject* popup) {
    // A little under 1 is accepted, so rounding at the end of a fade does not hide a popup that is
    // fully shown.
    if (popup == nullptr || !popup->activeInHierarchy()) return false;
    return Engine::CanvasGroup::AlphaAt(popup) >= 0.99f;
}

// Searches depth first, going through a child's whole subtree before its next sibling, and returns
// the first match. The root's own name is not tested; no match gives null.
Engine::Transform* FindDeep(Engine::Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (Engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

} // namespace

// Presses without releasing. StepPopups sees _Tapping on its next call and lifts the pointer then,
// so press and release fall in different frames.
void Autoplayer::Tap(Engine::Vector2 at) {
    Press(at);
    _Tapping = true;
}

// A control is tapped once it shows at its full size and takes presses.
bool Autoplayer::TapControl(Engine::GameObject* popup, const std::string& control) {
    // False means nothing was pressed, because the control is missing, disabled, still moving in
    // or has no size yet. Callers try again on a later frame.
    Engine::Transform* found = FindDeep(popup->transform(), control);
    if (found == nullptr) return false;
    auto* button = found->gameObject()->GetComponent<Engine::Button>();
    auto* rect = found->gameObject()->GetComponent<Engine::RectTransform>();
    if (button == nullptr || rect == nullptr || !button->IsInteractable()) return false;
    // Where the popup has a "Buttons" group with the spring animation, that must have brought its
    // buttons in first; a popup without one skips this test.
    if (Engine::Transform* buttons = FindDeep(popup->transform(), "Buttons"))
        if (auto* springs = buttons->gameObject()->GetComponent<Effects::LevelEndButtonsAnimation>();
            springs != nullptr && !springs->ButtonsIn())
            return false;
    const Engine::Rect r = rect->screenRect();
    if (r.width < 1.0f || r.height < 1.0f) return false;
    _Activity = "tapping \"" + control + "\" on " + popup->name();
    Tap(r.center());
    return true;
}

void Autoplayer::StepPopups() {
    const double now = Engine::Time::unscaledTimeAsDouble();
    // Finishes the tap begun on an earlier call, then holds back the next one for TapPause so that
    // the popup has time to react.
    if (_Tapping) {
        Release();
        _Tapping = false;
        _NextTapAt = now + TapPause;
        return;
    }
    // These pauses run on unscaled time, apart from the game clock the watchdog uses.
    if (now < _NextTapAt) return;
    const auto* screens = Engine::FindObjectOfType<UserInterface::UIManager>();
    if (screens == nullptr) return;
    using UserInterface::UIPopupScreen;
    auto popup = [screens](UIPopupScreen p) {
        return screens->PopupScreens[static_cast<std::size_t>(p)].Get();
    };
    // The review request and a new mode are declined, so the run plays on in its own mode.
    if (Engine::GameObject* rate = popup(UIPopupScreen::RateUs); Showing(rate)) {
        // Returns whether or not the button took the tap, so the popups tested further down are
        // left alone while this one shows.
        TapControl(rate, "Not Now Button");
        return;
    }
    if (Engine::GameObject* unlocked = popup(UIPopupScreen::ModeUnlockedScreen); Showing(unlocked)) {
        TapControl(unlocked, "No Button");
        return;
    }
    // A chest waits for a touch anywhere to open and another to let go.
    for (UIPopupScreen chest :
         {UIPopupScreen::ChestReveal, UIPopupScreen::DMChestReveal, UIPopupScreen::LBChestReveal})
        if (Engine::GameObject* shown = popup(chest); Showing(shown)) {
            _Activity = "tapping the chest on " + shown->name();
            Tap({0.5f * static_cast<float>(Engine::Screen::width()),
                 0.5f * static_cast<float>(Engine::Screen::height())});
            return;
        }
    // Tested last, so the next level is not asked for while one of the screens above is showing.
    if (Engine::GameObject* end = popup(UIPopupScreen::LevelEnd); Showing(end)) {
        if (!TapControl(end, "Next Button")) _Activity = "waiting for the buttons of the level-end popup";
        return;
    }
    _Activity = Gameplay::LevelManager::Mode == Gameplay::Mode::Relax
                    ? "waiting for the level after level " + std::to_string(_Current.LevelID) + " to start"
                    : "waiting for the level-end popup of level " + std::to_string(_Current.LevelID);
}

void Autoplayer::Finish() {
    _Playing = false;
    _Phase = Phase::Done;
    double seconds = 0.0;
    int moves = 0;
    // Sums from _BatchStart on, leaving out the reports of earlier batches.
    for (std::size_t i = _BatchStart; i < _Reports.size(); ++i) {
        seconds += _Reports[i].Seconds;
        moves += _Reports[i].Moves;
    }
    char line[160];
    std::snprintf(line, sizeof line, "Autoplayer done: %d levels, %d moves, %.1f s of game time",
                  static_cast<int>(_Reports.size() - _BatchStart), moves, seconds);
    Engine::Debug::Log(line);
    // When the autoplayer does not own the application, the batch is finished at once and another
    // Play may follow.
    if (!_QuitsApp) {
        _Finished = true;
        return;
    }
    // The last frame then shows what follows the level, not the level's last drop.
    if (_Reports.size() > _BatchStart) {
        // _Finished stays false for now: BeforeFrame sets it and quits when this time has passed.
        _QuitAt = Engine::Time::unscaledTimeAsDouble() + LingerSeconds;
        return;
    }
    _Finished = true;
    Engine::Application::Quit();
}

void Autoplayer::Fail(const std::string& why) {
    // Prefers the board's level id and falls back on the number from the start event when no board
    // was found.
    std::string level =
        _LevelNumber > 0 ? "level " + std::to_string(_Current.LevelID > 0 ? _Current.LevelID : _LevelNumber)
                         : "before the first level";
    if (_LevelNumber > 0 && _Current.Width > 0)
        level += " (" + std::to_string(_Current.Width) + "x" + std::to_string(_Current.Height) + ")";
    // The activity text completes the sentence, as in "autoplay: level 12 (4x6): no progress for
    // ... while waiting for the tray to settle". This is why each waiting branch keeps _Activity
    // up to date.
    _Error = "autoplay: " + level + ": " + why + " while " + _Activity;
    Engine::Debug::LogError(_Error);
    Release();
    _Playing = false;
    // Unlike Finish, this does not quit the application, even when _QuitsApp is set; the run just
    // stops with _Error filled in.
    _Finished = true;
    _Phase = Phase::Done;
}

void Autoplayer::Watchdog() {
    const double now = Engine::Time::timeAsDouble();
    const int progress = ProgressScore();
    // A new best score is needed to restart the clock. Taking a piece off and putting it back
    // merely regains an old score, so such a loop still times out.
    if (progress > _LastProgress) {
        _LastProgress = progress;
        _LastProgressTime = now;
    }
    if (now - _LastProgressTime > WatchdogSeconds) {
        char why[80];
        std::snprintf(why, sizeof why, "no progress for %.0f s of game time", WatchdogSeconds);
        Fail(why);
    }
}

// Scores the board so that each useful move raises the value. With 5 pieces home and 1 misplaced
// it is 9; sending the stray one back to the tray gives 10, and placing it at home gives 12.
int Autoplayer::ProgressScore() const {
    if (!_Board) return 0;
    int home = 0, misplaced = 0;
    for (const Engine::Ref<BoardHolder>& holder : _Board->Holders) {
        if (!holder || !holder->Piece) continue;
        if (holder->Piece->ID == holder->ID)
            ++home;
        else
            ++misplaced;
    }
    return 2 * home - misplaced;
}

// Looks up just what is not held yet, so calling it from each Plan is cheap. The camera is
// required as well, because gestures are aimed in screen pixels.
bool Autoplayer::FindScene() {
    if (!_Board) _Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!_Deck) _Deck = Engine::FindObjectOfType<Gameplay::Deck>();
    if (!_Selector) _Selector = Engine::FindObjectOfType<Gameplay::Selector>();
    return _Board && _Deck && _Selector && Engine::Camera::main() != nullptr;
}

// Fixed pieces and one being held are left out. The cell must also point back at the piece, so a
// half-finished move between holders does not count as misplaced.
bool Autoplayer::IsMisplaced(const Piece* piece) const {
    if (piece == nullptr || piece->IsFixed || piece->Selected) return false;
    const auto* cell = piece->HolderAs<BoardHolder>();
    return cell != nullptr && cell->ID != piece->ID && cell->Piece.Get() == piece;
}

// A piece's ID is also the index of its home cell, so this looks around the place where the piece
// belongs, not where it is now.
bool Autoplayer::JoinsAnchors(const Piece* piece) const {
    for (NeighbourType side : Sides) {
        const BoardHolder* cell = _Board->GetAdjacentHolder(piece->ID, side);
        if (cell != nullptr && cell->Piece && cell->Piece->IsFixed) return true;
    }
    return false;
}

bool Autoplayer::GroupHomeFree(Piece* piece) const {
    const std::vector<Piece*> group = GroupOf(piece);
    for (Piece* member : group) {
        if (member->ID < 0 || member->ID >= static_cast<int>(_Board->Holders.size())) return false;
        const BoardHolder* home = _Board->Holders[static_cast<std::size_t>(member->ID)].Get();
        if (home == nullptr) return false;
        const Piece* there = home->Piece.Get();
        // A home taken by another member of the group counts as free, since that member moves away
        // together with the rest.
        if (there != nullptr && std::find(group.begin(), group.end(), there) == group.end()) return false;
    }
    return true;
}

// Lists the pieces sitting in tray slots, with their place as expected for this frame. The caller
// must have made sure that the deck exists.
std::vector<Autoplayer::TrayPiece> Autoplayer::ReadTray() const {
    std::vector<TrayPiece> tray;
    const Gameplay::Deck* deck = _Deck.Get();
    const float centre = deck->transform()->position().x;
    // A slot shows whole when its centre lies between the first slot's place and its mirror.
    const float halfWindow = std::fabs(deck->StartingPoint) + 0.25f * deck->PieceSize;
    for (std::size_t i = 0; i < deck->Holders.size(); ++i) {
        const Gameplay::DeckHolder* slot = deck->Holders[i].Get();
        if (slot == nullptr || !slot->Piece) continue;
        Piece* piece = slot->Piece.Get();
        // A piece in the hand, or one not attached to its slot, cannot be pressed there and is
        // left out.
        if (piece->Selected || piece->transform()->parent() != slot->transform()) continue;
        TrayPiece t;
        t.Piece = piece;
        t.Slot = static_cast<int>(i);
        // A piece whose left slot is empty moves over this frame.
        const bool leftFull = i == 0 || (deck->Holders[i - 1] && deck->Holders[i - 1]->Piece);
        t.Resting = leftFull && piece->transform()->localPosition().Magnitude() < RestingDistance;
        t.Position = piece->transform()->position();
        // Adds the strip's last movement, so that a press on a moving strip lands where the piece
        // will be.
        t.Position.x += _Drift;
        t.Visible = std::fabs(t.Position.x - centre) <= halfWindow;
        tray.push_back(t);
    }
    return tray;
}

// Starts at most one gesture a call, in order of preference: clear a misplaced piece, drag a
// wanted tray piece that shows, or swipe towards a hidden one. When none is possible it records
// why, and the next frame tries again.
void Autoplayer::Plan() {
    if (!FindScene()) {
        _Activity = "looking for the board, the tray and the selector";
        return;
    }
    Gameplay::Selector* selector = _Selector.Get();
    Gameplay::Board* board = _Board.Get();
    if (!selector->CanPlay || selector->Lock || selector->SelectedPiece) {
        _Activity = "waiting for the selector to take input";
        return;
    }

    // A piece on a wrong cell blocks another's home: it goes to its own cell when that is free,
    // else back to the tray. A linked group can only go home, and waits until its cells are free.
    for (const Engine::Ref<Piece>& ref : board->Pieces) {
        Piece* piece = ref.Get();
        if (!IsMisplaced(piece)) continue;
        if (piece->HasNeighbours() && !GroupHomeFree(piece)) continue;
        _Activity = "moving piece " + std::to_string(piece->ID) + " off cell " +
                    std::to_string(piece->HolderAs<BoardHolder>()->ID);
        // The piece is on the board, so it is picked by the press alone and the carry skips the
        // upward lift.
        BeginCarry(piece, ToScreen(piece->transform()->position()), false);
        return;
    }

    const std::vector<TrayPiece> tray = ReadTray();
    if (tray.empty()) {
        _Activity = "waiting for the level to complete";
        return;
    }
    Piece* tutorial = nullptr;
    // While the tutorial names a piece, that one is the sole choice, even when its home is not
    // free.
    if (selector->TutorialPiece) tutorial = selector->TutorialPiece->GetComponent<Piece>();
    auto homeFree = [board](const Piece* piece) {
        if (piece->ID < 0 || piece->ID >= static_cast<int>(board->Holders.size())) return false;
        const BoardHolder* home = board->Holders[static_cast<std::size_t>(piece->ID)].Get();
        return home != nullptr && !home->Piece;
    };
    // Pieces whose home touches a fixed piece go first. If no tray piece with a free home does,
    // any with a free home will do.
    const bool anyJoins = std::any_of(tray.begin(), tray.end(), [&](const TrayPiece& t) {
        return homeFree(t.Piece) && JoinsAnchors(t.Piece);
    });
    auto wanted = [&](const TrayPiece& t) {
        if (tutorial != nullptr) return t.Piece == tutorial;
        return homeFree(t.Piece) && (!anyJoins || JoinsAnchors(t.Piece));
    };

    // Remembers a wanted piece that shows but is still moving: it is worth waiting for, and a
    // swipe would just set the tray in motion again.
    bool wantedVisible = false;
    for (const TrayPiece& t : tray) {
        if (!t.Visible || !wanted(t)) continue;
        wantedVisible = true;
        if (!t.Resting) continue;
        _Activity = "dragging piece " + std::to_string(t.Piece->ID) + " from tray slot " +
                    std::to_string(t.Slot) + " to its cell";
        BeginCarry(t.Piece, ToScreen(t.Position), true);
        return;
    }
    if (wantedVisible) {
        _Activity = "waiting for the tray to settle";
        return;
    }

    // Every wanted piece is off the strip: swipe the nearest one into view.
    const Gameplay::Deck* deck = _Deck.Get();
    const float centre = deck->transform()->position().x;
    const TrayPiece* target = nullptr;
    for (const TrayPiece& t : tray)
        if (wanted(t) &&
            (target == nullptr || std::fabs(t.Position.x - centre) < std::fabs(target->Position.x - centre)))
            target = &t;
    if (target == nullptr) {
        _Activity = "looking for a tray piece whose cell is free";
        return;
    }
    const float offset = deck->ContentOffset();
    const int firstEmpty = deck->FindLastDeckHolderWithPiece();
    // Zero is the strip's starting offset and low the furthest it may rest to the left. If the
    // first empty slot lies at x = 8 without the offset and the rightmost place is x = 3, low is
    // -5; a strip short enough to fit gives 0 and cannot be shifted.
    float low = 0.0f;
    if (firstEmpty >= 0 && deck->Holders[static_cast<std::size_t>(firstEmpty)]) {
        const float restX =
            deck->Holders[static_cast<std::size_t>(firstEmpty)]->transform()->position().x - offset;
        low = std::min(deck->MostRightHolderPosition.x - restX, 0.0f);
    }
    // Within the range the strip rests in, so it does not spring back after the swipe.
    const float goal = std::clamp(offset + (centre - target->Position.x), low, 0.0f);
    const TrayPiece* press = nullptr;
    for (const TrayPiece& t : tray) {
        if (!t.Visible || !t.Resting) continue;
        // Start on the side the strip moves away from, so one swipe goes as far as it can.
        if (press == nullptr ||
            (goal < offset ? t.Position.x > press->Position.x : t.Position.x < press->Position.x))
            press = &t;
    }
    _Activity = "swiping the tray towards piece " + std::to_string(target->Piece->ID) + " in slot " +
                std::to_string(target->Slot);
    // With no resting piece in view there is nothing to press yet, so the swipe waits for a later
    // frame.
    if (press == nullptr) return;
    BeginSwipe(*press, goal);
}

void Autoplayer::BeginCarry(Piece* piece, Engine::Vector2 pressAt, bool fromTray) {
    _Piece = piece;
    _FromTray = fromTray;
    // The press takes up this frame, and StepCarry continues from step 1 on the next.
    _Step = 1;
    _StillFrames = 0;
    _Phase = Phase::Carry;
    Press(pressAt);
}

void Autoplayer::BeginSwipe(const TrayPiece& press, float targetOffset) {
    _Piece = press.Piece;
    _FromTray = true;
    _Step = 1;
    _StillFrames = 0;
    _SwipeTarget = targetOffset;
    const float margin = SwipeMarginFraction * static_cast<float>(Engine::Screen::width());
    _SwipeLimitLeft = margin;
    _SwipeLimitRight = static_cast<float>(Engine::Screen::width()) - margin;
    _Phase = Phase::Swipe;
    ++_Swipes;
    Press(ToScreen(press.Position));
}

// Finds where the held piece should go and how near counts as arrived. False means there is no
// place for it: a linked group whose cells are taken, or no tray to return to.
bool Autoplayer::Destination(Piece* piece, Engine::Vector3& destination, Engine::Vector2& tolerance) {
    Gameplay::Board* board = _Board.Get();
    if (board == nullptr || piece->ID < 0 || piece->ID >= static_cast<int>(board->Holders.size()))
        return false;
    const BoardHolder* home = board->Holders[static_cast<std::size_t>(piece->ID)].Get();
    if (home == nullptr) return false;
    const bool homeFree = !home->Piece || (piece->HasNeighbours() && GroupHomeFree(piece));
    if (homeFree) {
        destination = home->transform()->position();
        // The spacing of the first two cells serves as the cell size, with 1 where it cannot be
        // measured. A spacing of 2 gives a tolerance of 0.5 on both axes.
        float pitch = 1.0f;
        if (board->Holders.size() > 1 && board->Holders[0] && board->Holders[1])
            pitch = Engine::Vector3::Distance(board->Holders[0]->transform()->position(),
                                              board->Holders[1]->transform()->position());
        tolerance = {CellTolerance * pitch, CellTolerance * pitch};
        return true;
    }
    if (piece->HasNeighbours() || !_Deck) return false;
    // Onto the strip: the first free slot when it shows, else the middle.
    const Gameplay::Deck* deck = _Deck.Get();
    destination = deck->transform()->position();
    const int firstEmpty = deck->FindLastDeckHolderWithPiece();
    if (firstEmpty >= 0 && deck->Holders[static_cast<std::size_t>(firstEmpty)]) {
        const float x = deck->Holders[static_cast<std::size_t>(firstEmpty)]->transform()->position().x;
        // The free slot is used just when it lies within the shown part of the strip; otherwise
        // the piece is dropped at the middle.
        if (std::fabs(x - destination.x) < std::fabs(deck->StartingPoint)) destination.x = x;
    }
    tolerance = {deck->PieceSize, 0.5f * deck->PieceSize};
    return true;
}

void Autoplayer::StepCarry() {
    Gameplay::Selector* selector = _Selector.Get();
    if (selector == nullptr || !_Board) {
        Release();
        _Phase = Phase::Plan;
        return;
    }
    const float height = static_cast<float>(Engine::Screen::height());
    if (_Step == 1 && _FromTray) {
        // Straight up: the selector takes a vertical move on a tray piece as a pick.
        MoveTo(_Pointer + Engine::Vector2{0.0f, std::max(LiftFraction * height, MinimumStepPixels)});
        ++_Step;
        return;
    }
    Piece* picked = selector->SelectedPiece.Get();
    // A tray piece is given PickWaitFrames to be taken. A board piece should be held by now, so a
    // missing pick ends the gesture and Plan decides again.
    if (picked == nullptr) {
        if (_FromTray && _Step < PickWaitFrames) {
            ++_Step;
            return;
        }
        Release();
        _Phase = Phase::Plan;
        return;
    }
    // The press may have caught a neighbour; any piece picked is carried home.
    if (picked != _Piece.Get()) _Piece = picked;
    Engine::Vector3 destination;
    Engine::Vector2 tolerance;
    if (!Destination(picked, destination, tolerance)) {
        Release();
        _Phase = Phase::Plan;
        return;
    }
    // The held piece rides OffsetY above the pointer, so the pointer aims that much lower: for a
    // cell at y = 5 and an offset of 1.5 it goes to 3.5. The goal is worked out anew each frame,
    // as a tray slot may move.
    const Engine::Vector2 goal =
        ClampToScreen(ToScreen({destination.x, destination.y - selector->OffsetY, destination.z}));
    ++_Step;
    if (_Pointer != goal) {
        MoveTo(StepTowards(_Pointer, goal, DragStepFraction * height));
        return;
    }
    // The pointer has arrived but the piece may lag behind it, so the drop is decided by the
    // piece's own position.
    const Engine::Vector3 at = picked->transform()->position();
    const bool over =
        std::fabs(at.x - destination.x) <= tolerance.x && std::fabs(at.y - destination.y) <= tolerance.y;
    // After SettleFrames the piece is dropped even if it has not come close enough; Plan then
    // deals with wherever it lands.
    if (over || ++_StillFrames > SettleFrames) {
        Release();
        // Counted at the drop, before a later BeforeFrame handles any completion it causes, so the
        // report includes the last move.
        ++_Current.Moves;
        _Phase = Phase::Plan;
    }
}

void Autoplayer::StepSwipe() {
    Gameplay::Selector* selector = _Selector.Get();
    Gameplay::Deck* deck = _Deck.Get();
    const Engine::Camera* camera = Engine::Camera::main();
    if (selector == nullptr || deck == nullptr || camera == nullptr) {
        Release();
        _Phase = Phase::Plan;
        return;
    }
    if (selector->SelectedPiece) {
        // The game read the gesture as a pick after all: carry the piece home.
        _Phase = Phase::Carry;
        // Step 2 skips the upward lift, since the selector already holds a piece.
        _Step = 2;
        StepCarry();
        return;
    }
    // Second half of the ending: the pointer stood still for a frame, and now it is lifted.
    if (_StillFrames > 0) {
        Release();
        _Phase = Phase::Plan;
        return;
    }
    // Measured afresh each frame from where the strip really is, so any lag is made up. A target
    // of -3 with the strip at -1 and 50 pixels a unit leaves -100 pixels, a move to the left.
    const float remaining = (_SwipeTarget - deck->ContentOffset()) * camera->PixelsPerUnit();
    // Close enough that the piece swiped for shows whole; no closer than one step can reach.
    const float tolerance =
        std::max(SwipeTolerance * deck->PieceSize * camera->PixelsPerUnit(), MinimumStepPixels);
    // Just the edge that lies in the direction of travel counts. A swipe cut short there is
    // carried on by the next one Plan starts.
    const bool atLimit = remaining < 0.0f ? _Pointer.x <= _SwipeLimitLeft : _Pointer.x >= _SwipeLimitRight;
    if (std::fabs(remaining) <= tolerance || atLimit || _Step > SwipeFrames) {
        // One still frame before the lift, so the strip is not flung on.
        _StillFrames = 1;
        return;
    }
    const float maxStep = SwipeStepFraction * static_cast<float>(Engine::Screen::height());
    // With a largest step of 60, a remaining -100 becomes -60. A smaller remainder is raised to
    // MinimumStepPixels, so the selector still notices the move.
    float step = std::clamp(remaining, -maxStep, maxStep);
    if (std::fabs(step) < MinimumStepPixels) step = Sign(step) * MinimumStepPixels;
    const float x = std::clamp(_Pointer.x + step, _SwipeLimitLeft, _SwipeLimitRight);
    ++_Step;
    // The height stays as it was, which keeps the gesture level and apart from the vertical move
    // that picks a piece.
    MoveTo({x, _Pointer.y});
}

Engine::Vector2 Autoplayer::ToScreen(Engine::Vector3 world) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return world.XY();
    return camera->WorldToScreenPoint(world).XY();
}

Engine::Vector2 Autoplayer::ClampToScreen(Engine::Vector2 screen) const {
    // The last valid pixel is one less than the size, so a goal outside the window becomes a point
    // on its edge that the pointer can reach.
    return {std::clamp(screen.x, 0.0f, static_cast<float>(Engine::Screen::width() - 1)),
            std::clamp(screen.y, 0.0f, static_cast<float>(Engine::Screen::height() - 1))};
}

// _Pointer mirrors the injected position. The step methods reckon from it, so presses and moves
// have to go through these wrappers.
void Autoplayer::Press(Engine::Vector2 at) {
    _Pointer = at;
    _Injector.Press(at);
}

void Autoplayer::MoveTo(Engine::Vector2 at) {
    _Pointer = at;
    _Injector.MoveTo(at);
}

// Leaves _Pointer at its last place. Other methods call this on their way out without checking
// whether a press is held.
void Autoplayer::Release() {
    _Injector.Release();
}

} // namespace Varnet::Utils
