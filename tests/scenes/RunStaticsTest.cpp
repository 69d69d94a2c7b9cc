// The real Game scene started again, in the same run (its scene unloaded and loaded again) and as
// a relaunch: whatever the last run left in the game's statics, the new one reads what a first
// start reads, and no handler of the old scene stays on a static event.

#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/hints/HintController.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/ModeController.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/PieceTheme.h"
#include "gameplay/pieces/Selector.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "scenes/PieceTemplates.h"
#include "scenes/SceneCatalog.h"
#include "services/SessionTracker.h"
#include "support/GameSceneFixture.h"
#include "tutorial/Instruction.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Gameplay::ChallengeModeTimerBar;
using Gameplay::LevelManager;
using Gameplay::ModeController;
using Gameplay::MovesMode;
using UserInterface::UIManager;

// One second at 60 frames a second.
constexpr int SecondsOfFrames = 60;

// The game-wide statics a run reads and writes, as one value to compare.
struct RunStatics {
    // Now() fills these by position, so a field added or moved here needs the same change there.
    // Swapping two of the bools or ints would still compile.
    Gameplay::Mode Mode;
    bool LevelNonDefaultState, BackButtonPressed, MultiColorPiece, PieceOutline;
    int MovesUnfixed, MovesStars, TimeUnfixed, TimeStars;
    std::string Theme;
    // The defaulted comparison covers each field, so a new one is compared without further work.
    bool operator==(const RunStatics&) const = default;

    static RunStatics Now() {
        // Values are copied out, so a snapshot taken earlier stays as it was when the statics
        // change later.
        return {LevelManager::Mode,
                UIManager::LevelNonDefaultState,
                UIManager::BackButtonPressed,
                ModeController::MultiColorPiece,
                ModeController::PieceOutline,
                MovesMode::UnfixedPieces,
                MovesMode::StarsGained,
                ChallengeModeTimerBar::UnfixedPieces,
                ChallengeModeTimerBar::StarsGained,
                Varnet::Gameplay::PieceTheme::Folder()};
    }
    // What a run leaves behind: a Moves level played on and left by back, another style, theme
    // and star count than any first start has.
    static void Spoil() {
        LevelManager::Mode = Gameplay::Mode::Moves;
        UIManager::LevelNonDefaultState = true;
        UIManager::BackButtonPressed = true;
        // Flipped and not set to a constant, because the first start may have picked either value
        // and the spoilt one must differ from it.
        ModeController::MultiColorPiece = !ModeController::MultiColorPiece;
        ModeController::PieceOutline = !ModeController::PieceOutline;
        // 77 and 66 differ from each other, as do the star counts 3 and 2, so a failure message
        // shows which mode's value was left over.
        MovesMode::UnfixedPieces = 77;
        MovesMode::StarsGained = 3;
        ChallengeModeTimerBar::UnfixedPieces = 66;
        ChallengeModeTimerBar::StarsGained = 2;
        Varnet::Gameplay::PieceTheme::SetFolder("Theme 4");
    }
};

// googletest finds this by argument lookup, which is why it sits in the same namespace as
// RunStatics. Without it a failed comparison would print the struct as raw bytes.
void PrintTo(const RunStatics& s, std::ostream* os) {
    *os << "{mode " << static_cast<int>(s.Mode) << ", played " << s.LevelNonDefaultState << ", back "
        << s.BackButtonPressed << ", style " << s.MultiColorPiece << s.PieceOutline << ", moves "
        << s.MovesUnfixed << "/" << s.MovesStars << ", time " << s.TimeUnfixed << "/" << s.TimeStars << ", "
        << s.Theme << "}";
}

class RunStaticsTest : public Testing::GameSceneFixture {
public:
    // A first start on a fresh data folder, played for a second.
    RunStatics FirstStart() {
        // The snapshot is taken after 60 frames, so it includes what the scene sets while starting
        // up and not only what loading sets. The tests repeat the same wait before they compare.
        LoadGame();
        Frames(SecondsOfFrames);
        return RunStatics::Now();
    }
    // Reads the stored session count; a data folder that has none yet gives 0.
    static int Launches() { return Engine::PlayerPrefs::GetInt(Save::PrefConsts::SESSION, 0); }
};

TEST_F(RunStaticsTest, LoadingTheSceneAgainStartsItAsTheFirstTimeButCountsNoNewLaunch) {
    const RunStatics first = FirstStart();
    // Fixes the starting count, so the 1 expected after the reload and the 2 expected after a
    // relaunch mean something.
    ASSERT_EQ(Launches(), 1);
    // Holding this shared pointer keeps the settings object alive through the reload. A new object
    // therefore can't be given the same address, and the equality check below proves it is the
    // same one.
    std::shared_ptr<Gameplay::GameData> settings = Utils::Persistent::GameData();
    Save::Game* game = Utils::Persistent::Game();
    ASSERT_NE(game, nullptr);

    RunStatics::Spoil();
    // If Spoil changed nothing, the comparison after the reload would pass without any reset. This
    // shows that at least one field differs.
    ASSERT_NE(RunStatics::Now(), first);
    // A second load in the same process: the statics keep their spoilt values until the starting
    // scene resets them.
    LoadGame();
    Frames(SecondsOfFrames);

    EXPECT_EQ(RunStatics::Now(), first);
    // Only presence is required here; unlike the settings, the Game object may be a different one
    // after the reload.
    EXPECT_NE(Utils::Persistent::Game(), nullptr);
    EXPECT_EQ(Utils::Persistent::GameData(), settings) << "the settings asset stays in the resource cache";
    EXPECT_EQ(Launches(), 1) << "a scene loaded again is the same launch";
}

TEST_F(RunStaticsTest, ARelaunchStartsCleanAndCountsOneLaunchMore) {
    const RunStatics first = FirstStart();
    RunStatics::Spoil();
    Relaunch(7);
    Frames(SecondsOfFrames);

    // Compared field by field because not all of the snapshot has to match: the piece and star
    // counts depend on the level that opens, so they are left out.
    RunStatics now = RunStatics::Now();
    // A later launch may open elsewhere than the first; the style is chosen once per install.
    EXPECT_EQ(now.Mode, first.Mode);
    // Checked against false and not against the first run, since Spoil set both flags to true and
    // a clean start has neither a played level nor a back press.
    EXPECT_FALSE(now.LevelNonDefaultState);
    EXPECT_FALSE(now.BackButtonPressed);
    EXPECT_EQ(now.MultiColorPiece, first.MultiColorPiece);
    EXPECT_EQ(now.PieceOutline, first.PieceOutline);
    EXPECT_EQ(now.Theme, first.Theme);
    // One launch from FirstStart and one from Relaunch; the count lives in PlayerPrefs, so it
    // carries over from one to the other.
    EXPECT_EQ(Launches(), 2);
}

// Every static event of the game, by name.
struct StaticEvent {
    // Holds the pointer without copying the text, so names must outlive the entry, as string
    // literals do.
    const char* Name;
    // A std::function hides each event's own type, which lets events with different arguments
    // share one vector.
    std::function<std::size_t()> Subscribers;
};

// The event is captured by reference and counted on each call, so one list serves both before and
// after the scene is unloaded. That needs events that outlive the list, which static ones do.
template <typename E> StaticEvent Entry(const char* name, E& event) {
    return {name, [&event] { return event.SubscriberCount(); }};
}

TEST_F(RunStaticsTest, UnloadingTheSceneLeavesNoHandlerOnAnyStaticEvent) {
    using namespace Gameplay;
    // This list is kept by hand: a new static event is checked only once it has an entry here.
    // Building it before the scene loads is fine, because nothing is counted until Subscribers is
    // called.
    const std::vector<StaticEvent> events = {
        Entry("UIManager.ShowInterstitial", UIManager::ShowInterstitial),
        Entry("UIManager.ShowPopupInterstitial", UIManager::ShowPopupInterstitial),
        Entry("UIManager.ShowBanner", UIManager::ShowBanner),
        Entry("UIManager.HideBanner", UIManager::HideBanner),
        Entry("UIManager.ShowRVAdButton", UIManager::ShowRVAdButton),
        Entry("UIManager.ShowSkipLevelButton", UIManager::ShowSkipLevelButton),
        Entry("UIManager.HideChallengeTimer", UIManager::HideChallengeTimer),
        Entry("UIManager.HideDeck", UIManager::HideDeck),
        Entry("UIManager.Menu", UIManager::Menu),
        Entry("UIManager.LevelBack", UIManager::LevelBack),
        Entry("UIManager.BackButtonClicked", UIManager::BackButtonClicked),
        Entry("UIManager.LevelRestarted", UIManager::LevelRestarted),
        Entry("UIManager.LevelRetry", UIManager::LevelRetry),
        Entry("UIManager.OnScreenChange", UIManager::OnScreenChange),
        Entry("SessionTracker.GameStart", Services::SessionTracker::GameStart),
        Entry("Instruction.Occupied", Tutorial::Instruction::Occupied),
        Entry("Board.LevelStart", Board::LevelStart),
        Entry("Board.LevelReplay", Board::LevelReplay),
        Entry("Board.LevelResume", Board::LevelResume),
        Entry("Board.UnfixedPiecesSet", Board::UnfixedPiecesSet),
        Entry("Board.CanPlay", Board::CanPlay),
        Entry("Board.ShowHintButton", Board::ShowHintButton),
        Entry("Board.PiecesFit", Board::PiecesFit),
        Entry("HintController.OnInitialized", HintController::OnInitialized),
        Entry("HintController.OnStateChanged", HintController::OnStateChanged),
        Entry("LevelManager.LevelStart", LevelManager::LevelStart),
        Entry("LevelManager.LevelComplete", LevelManager::LevelComplete),
        Entry("LevelManager.LevelCompleted", LevelManager::LevelCompleted),
        Entry("LevelManager.LevelFail", LevelManager::LevelFail),
        Entry("LevelManager.LevelRetried", LevelManager::LevelRetried),
        Entry("LevelManager.LevelRetryTime", LevelManager::LevelRetryTime),
        Entry("LevelManager.LevelRetryMoves", LevelManager::LevelRetryMoves),
        Entry("LevelManager.LevelReset", LevelManager::LevelReset),
        Entry("Piece.Dropped", Piece::Dropped),
        Entry("Piece.CountMoves", Piece::CountMoves),
        Entry("Piece.Snap", Piece::Snap),
        Entry("Piece.Grouped", Piece::Grouped),
        Entry("Piece.Fixed", Piece::Fixed),
        Entry("Selector.OnPieceSelected", Selector::OnPieceSelected),
        Entry("Selector.OnPieceDropped", Selector::OnPieceDropped),
        Entry("Deck.CancelButtonInput", Deck::CancelButtonInput),
        Entry("MovesMode.GameOver", MovesMode::GameOver),
        Entry("ChallengeModeTimerBar.GameOver", ChallengeModeTimerBar::GameOver),
        Entry("Game.OnLevelsPackUpdate", Save::Game::OnLevelsPackUpdate),
        Entry("GameData.FetchComplete", GameData::FetchComplete),
    };
    // The returned snapshot is not needed; the call is there to get a running scene whose objects
    // have subscribed.
    FirstStart();
    std::size_t heard = 0;
    for (const StaticEvent& e : events)
        heard += e.Subscribers();
    // The zeros expected below would prove nothing if no handler had ever been added, so the total
    // over the whole list must first be above 10.
    ASSERT_GT(heard, 10u) << "the running scene listens to its events";

    // Replaces the game scene with one whose build callback adds nothing. No frame runs before the
    // counts are read, so handlers must be gone by the time LoadScene returns.
    Rt->LoadScene("Empty", [] {});
    // A non-fatal check for each event, so a single run names every one that still has a handler.
    for (const StaticEvent& e : events)
        EXPECT_EQ(e.Subscribers(), 0u) << e.Name;
}

} // namespace
