#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputMode.h"
#include "platform/input/PointerInjector.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Varnet::Gameplay {
class Board;
class Deck;
class DeckHolder;
class Piece;
class Selector;
} // namespace Varnet::Gameplay

namespace Varnet::Utils {

// Plays levels by itself through the same input a finger gives: it presses on a tray piece,
// lifts it with a short upward move, drags it to its home cell and lets go; a piece it wants
// that lies off the visible part of the tray is brought in with a sideways swipe on the strip.
// A piece left on a wrong cell (a resumed board) is moved first: to its own cell when that is
// free, else back to the tray. It only reads the scene; pieces move because the game reacts to
// the gesture.
//
// It prefers pieces that join the anchored area, as a player builds outwards from the anchors.
// It plays whatever mode the level runs in. Between one level and the next it answers the
// popups the way a player who only wants to play on would, tapping their controls: "next" on
// the level-end popup once its buttons have sprung in, "not now" on the review request and on a
// newly unlocked mode (so the run stays in its mode), and a tap on a chest until it lets go.
// After a Relax level with none of these the game starts the next one by itself. A lost level
// fails the run.
//
// The app loop calls BeforeFrame before each step. Every finished level is reported as one line.
// Made with a level count (the command line's --autoplay), it plays from the first frame and,
// after the requested number of levels or the last level of the pack, lets the game run
// LingerSeconds more, so the last frame shows what follows the level, and asks the app to quit.
// Made Idle (a script's), it plays only when Play is called, from wherever the game is, and hands
// the run back once those levels are played. A level that shows no progress for WatchdogSeconds
// of game time fails the run.
//
// Its gestures go as touch finger 0, as the left mouse button, or both at once (the default), by
// the input mode, so a run can play the phone's touch rules or the desktop's mouse rules alone.
// It listens to the level events for as long as it lives, so it is made before the scene loads.
class Autoplayer {
public:
    struct LevelReport {
        int LevelID = 0;
        int Width = 0;
        int Height = 0;
        int Pieces = 0;
        int Moves = 0;        // drops the autoplayer made
        double Seconds = 0.0; // game time from the level's start to its completion
    };
    using LineSink = std::function<void(const std::string&)>;

    static constexpr double WatchdogSeconds = 60.0;
    // Real seconds between the last level's end and the quit.
    static constexpr double LingerSeconds = 3.0;
    // Real seconds after a tap on a popup before the next: the popup's fade and answer.
    static constexpr double TapPause = 0.4;

    struct Idle {};

    // `levels` levels are played (0: none, the app is asked to quit at once). Each level line
    // goes to `sink` and to the log.
    explicit Autoplayer(int levels, LineSink sink = {}, Engine::InputMode input = Engine::InputMode::Both);
    // Plays nothing until Play; never quits the app.
    Autoplayer(Idle, LineSink sink = {}, Engine::InputMode input = Engine::InputMode::Both);

    // Plays `levels` more levels, starting with the one on the board when it is still being played.
    void Play(int levels);
    // Injects this frame's input.
    void BeforeFrame();

    // Levels of the last Play are still to be played.
    bool Playing() const { return _Playing; }
    // Nothing left to do: the levels are played (and, when it quits the app, the quit asked for),
    // or it failed.
    bool Finished() const { return _Finished; }
    bool Failed() const { return !_Error.empty(); }
    // One line naming the level and what the autoplayer was trying to do.
    const std::string& Error() const { return _Error; }
    const std::vector<LevelReport>& Reports() const { return _Reports; }
    // Swipes made on the tray so far.
    int Swipes() const { return _Swipes; }

    // "level 12  5x6  30 pieces  24 moves  41.3 s"
    static std::string FormatLine(const LevelReport& report);

private:
    enum class Phase { WaitLevel, WaitPlay, Plan, Carry, Swipe, Done };

    struct TrayPiece {
        Gameplay::Piece* Piece = nullptr;
        int Slot = -1;
        bool Resting = false;
        bool Visible = false;
        Engine::Vector3 Position; // where it will be this frame, in world units
    };

    // Level events, noted when raised and handled at the next BeforeFrame.
    void LevelStarted(int levelNumber);
    void LevelCompleted(int levelID);
    void AdoptLevel();
    void HandleCompletion();
    // The popups between one level and the next; a tap on the control that leads on.
    void StepPopups();
    bool TapControl(Engine::GameObject* popup, const std::string& control);
    void Tap(Engine::Vector2 at);

    bool FindScene();
    void Plan();
    void StepCarry();
    void StepSwipe();
    void BeginCarry(Gameplay::Piece* piece, Engine::Vector2 pressAt, bool fromTray);
    void BeginSwipe(const TrayPiece& press, float targetOffset);
    // Where a picked piece is to go, in world units; false when it has nowhere to go.
    bool Destination(Gameplay::Piece* piece, Engine::Vector3& destination, Engine::Vector2& tolerance);
    std::vector<TrayPiece> ReadTray() const;
    bool IsMisplaced(const Gameplay::Piece* piece) const;
    bool JoinsAnchors(const Gameplay::Piece* piece) const;
    bool GroupHomeFree(Gameplay::Piece* piece) const;
    int ProgressScore() const;
    void Watchdog();
    void Fail(const std::string& why);
    void Finish();

    Engine::Vector2 ToScreen(Engine::Vector3 world) const;
    Engine::Vector2 ClampToScreen(Engine::Vector2 screen) const;
    void Press(Engine::Vector2 at);
    void MoveTo(Engine::Vector2 at);
    void Release();

    LineSink _Sink;
    Phase _Phase = Phase::WaitLevel;
    bool _QuitsApp = false;
    bool _Playing = false;
    bool _Finished = false;
    std::size_t _BatchStart = 0;   // reports made before the last Play
    std::size_t _Target = 0;       // reports at which the last Play is done
    std::optional<double> _QuitAt; // unscaled time
    std::string _Error;
    std::vector<LevelReport> _Reports;
    int _Swipes = 0;

    std::optional<int> _StartedLevel; // level number (1-based) raised since the last frame
    std::optional<int> _CompletedLevel;
    bool _CanPlay = false;
    bool _LevelOver = false; // the level last started is complete
    bool _LevelLost = false;
    // A tap on a popup: pressed on one frame, lifted on the next, then a pause (unscaled time)
    // for the popup to answer before the next tap.
    bool _Tapping = false;
    double _NextTapAt = 0.0;

    // The level being played.
    int _LevelNumber = 0;
    LevelReport _Current;
    double _LevelStartTime = 0.0;
    Engine::Ref<Gameplay::Board> _Board;
    Engine::Ref<Gameplay::Deck> _Deck;
    Engine::Ref<Gameplay::Selector> _Selector;
    float _LastContentOffset = 0.0f;
    float _Drift = 0.0f;

    // The gesture under way.
    Engine::PointerInjector _Injector;
    Engine::Vector2 _Pointer;
    int _Step = 0;
    int _StillFrames = 0;
    bool _FromTray = false;
    Engine::Ref<Gameplay::Piece> _Piece;
    float _SwipeTarget = 0.0f;
    float _SwipeLimitLeft = 0.0f, _SwipeLimitRight = 0.0f;

    // Watchdog.
    std::string _Activity = "waiting for the first level to start";
    double _LastProgressTime = 0.0;
    int _LastProgress = 0;

    Engine::Subscription _LevelStart, _LevelComplete, _LevelFail, _CanPlaySubscription;
};

} // namespace Varnet::Utils
