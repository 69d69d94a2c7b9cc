// The weekly leaderboard in the real game scene: the set-up across launches, the popup's podium
// and rows, and its scroll to the player.

#include "ui/LeaderBoard.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "support/GameSceneFixture.h"
#include "ui/LBScriptableObjects.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Varnet::Save::LBPlayerEntry;
using Varnet::UserInterface::LeaderBoard;
using Varnet::UserInterface::UIManager;
using Varnet::UserInterface::UIPopupScreen;

// A text that does not parse marks the test as failed without stopping it, and t is still
// returned.
Engine::DateTime At(const std::string& text) {
    Engine::DateTime t;
    EXPECT_TRUE(Engine::DateTime::TryParse(text, t)) << text;
    return t;
}

// Drives the board through whole launches. Launch opens the game in the runtime the fixture
// already holds, while RelaunchAt ends that runtime and builds another on the same stored data,
// which is how a test crosses into another day or week. Between Quit and Start Rt is null, so the
// scene must not be touched there.
class LeaderBoardTest : public Testing::GameSceneFixture {
public:
    // Thursday of week 50, half a minute past ten.
    static constexpr const char* Thursday = "2026-12-10T10:00:30";

    // The fixed time belongs to the process and not to one runtime, so without the reset it would
    // carry over into the tests that run afterwards.
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::Clock::Reset();
    }

    // Date and seed must be in place before the scene loads, because the board's set-up takes its
    // week and day from the clock and its gains from random draws.
    void Launch(const std::string& now, std::uint32_t seed = 7) {
        Engine::Clock::SetFixed(At(now));
        Engine::Random::InitState(seed);
        LoadGame();
    }
    // Quits as the app does (saving) and opens the game again at another moment.
    void RelaunchAt(const std::string& now, std::uint32_t seed = 7) {
        Quit();
        Start(now, seed);
    }
    // The prefs are written out before the runtime goes, so that Start, or a copy of the data
    // folder taken in between, finds the finished state on disk.
    void Quit() {
        Rt->Quit();
        Engine::PlayerPrefs::Save();
        Rt.reset();
    }
    // Prefs are read from disk again first, so a data folder exchanged between Quit and Start is
    // what the new launch sees.
    void Start(const std::string& now, std::uint32_t seed) {
        Engine::PlayerPrefs::Reload();
        PrepareProcess(seed);
        Engine::Clock::SetFixed(At(now));
        Rt = std::make_unique<Engine::Runtime>();
        LoadGame();
    }

    // Looked up anew at each call, so a test that relaunches reads the game now running and holds
    // no reference from before Quit.
    static Varnet::Save::PlayerData& Data() { return Varnet::Utils::Persistent::Game()->Data; }
    static LeaderBoard* Board() { return Engine::FindObjectOfType<LeaderBoard>(true); }
    static UIManager* Manager() { return Engine::FindObjectOfType<UIManager>(); }
    // Keyed by ID because showing the board sorts the list, so places cannot be compared between
    // two moments. LBPlayers must be set, as the optional is read unchecked.
    static std::map<int, int> StarsByID() {
        std::map<int, int> stars;
        for (const LBPlayerEntry& e : *Data().LBPlayers)
            stars[e.ID] = e.Stars;
        return stars;
    }
    static std::string TextOf(Engine::GameObject* root, const std::string& path) {
        Engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
        auto* text = t != nullptr ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<none>";
    }
    // A root without a Highlight child counts as not highlighted. The root itself must not be
    // null.
    static bool Highlighted(Engine::GameObject* root) {
        Engine::Transform* t = root->transform()->Find("Highlight");
        return t != nullptr && t->gameObject()->activeSelf();
    }
    // The names come in child order, which the tests take as the order of the list; each is
    // "Player " and the rank.
    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (Engine::Transform* row : Board()->Content->transform()->Children())
            names.push_back(row->gameObject()->name());
        return names;
    }
    // The roster with the simulated players on 500 - ID stars, the player first on the list.
    static void RankedBoard(int playerStars) {
        std::vector<LBPlayerEntry> players = Varnet::UserInterface::LBScriptableObjects::LoadRoster();
        for (LBPlayerEntry& e : players)
            e.Stars = 500 - e.ID;
        // The 0 in this entry is not the count that gets shown: DisplayLB takes LBPlayerStars for
        // the player before it sorts. Standing first on the list, the player stays ahead of a
        // simulated player with equal stars.
        players[0] = {0, "YOU", "", 0};
        Data().LBPlayers = players;
        Data().LBPlayerStars = playerStars;
    }
};

// A first launch runs the weekly set-up and the first daily update together. LBSetupDay holds the
// day of the month, here 10, and the 121 entries are the player and 120 simulated ones.
TEST_F(LeaderBoardTest, TheFirstLaunchSeatsYouAtZeroWithoutAChest) {
    Launch(Thursday);
    Frames(2);
    LeaderBoard* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->Initialized());
    ASSERT_TRUE(Data().LBPlayers.has_value());
    ASSERT_EQ(Data().LBPlayers->size(), 121u);
    EXPECT_EQ(Data().LBPlayers->at(0).Name, "YOU");
    EXPECT_EQ(Data().LBPlayers->at(0).Stars, 0);
    EXPECT_EQ(board->FindPlayerIndex(), 0);
    EXPECT_EQ(Data().LBSetupWeek, 50);
    EXPECT_EQ(Data().LBSetupDay, 10);
    EXPECT_FALSE(Data().LBWasPlayerInTop3);
    EXPECT_EQ(Data().LBPlayerRank, 0);
    // Thursday: 3 x (0..9) of head start, then the first day's 0..19.
    for (const LBPlayerEntry& e : *Data().LBPlayers) {
        EXPECT_GE(e.Stars, 0) << e.Name;
        EXPECT_LE(e.Stars, 27 + 19) << e.Name;
    }

    // Once per launch: a second call changes nothing and saves nothing.
    const auto before = *Data().LBPlayers;
    // The save count is compared as well, since a repeat that wrote the same board again would
    // leave the entries equal.
    const int saves = Varnet::Utils::Persistent::Game()->SaveCount();
    board->InitializeLB();
    EXPECT_EQ(*Data().LBPlayers, before);
    EXPECT_EQ(Varnet::Utils::Persistent::Game()->SaveCount(), saves);
}

TEST_F(LeaderBoardTest, TheNextWeekAfterATopThreeFinishRecordsTheRankBeforeTheFirstFrame) {
    Launch(Thursday);
    Frames(2);
    // After a Thursday set-up the others have at most 27 + 19 = 46 stars, so 400 puts the player
    // first.
    Data().LBPlayerStars = 400;
    Board()->DisplayLB(); // the order of the last display decides
    ASSERT_EQ(Board()->FindPlayerIndex(), 0);

    // No frame runs between the relaunch and the checks, so the rank has to be there as soon as
    // InitializeLB returns.
    RelaunchAt("2026-12-14T09:00:00"); // Monday of week 51
    // As the screen manager's start-up does, before it chooses the first screen.
    Board()->InitializeLB();
    EXPECT_TRUE(Data().LBWasPlayerInTop3);
    EXPECT_EQ(Data().LBPlayerRank, 1);
    EXPECT_EQ(Data().LBSetupWeek, 51);
    EXPECT_EQ(Data().LBPlayerStars, 0);
    // Monday: the roster's own stars plus the day's gain, no head start.
    std::map<int, int> authored;
    // The roster's stars are taken off below to leave the day's gain. No level stars have been
    // won, so the bound is 20 and a gain is at most 19.
    for (const LBPlayerEntry& e : Varnet::UserInterface::LBScriptableObjects::LoadRoster())
        authored[e.ID] = e.Stars;
    for (const LBPlayerEntry& e : *Data().LBPlayers) {
        if (e.Name == "YOU") {
            EXPECT_EQ(e.Stars, 0);
            continue;
        }
        EXPECT_GE(e.Stars - authored[e.ID], 0) << e.Name;
        EXPECT_LE(e.Stars - authored[e.ID], 19) << e.Name;
    }
}

// The week number falls from 53 to 1 here, so a set-up that waited for a greater number would miss
// the change. The count starts again on 1 January, although by ISO 8601 that Friday still belongs
// to week 53.
TEST_F(LeaderBoardTest, ANewYearStartsANewBoardInMidWeek) {
    Launch("2026-12-30T20:00:00"); // Wednesday, week 53
    Frames(2);
    Data().LBPlayerStars = 50;
    Board()->DisplayLB();
    RelaunchAt("2027-01-01T08:00:00"); // Friday, week 1
    Frames(2);
    EXPECT_EQ(Data().LBSetupWeek, 1);
    EXPECT_EQ(Data().LBPlayerStars, 0);
    EXPECT_EQ(Data().LBSetupDay, 1);
}

// The second day's gains are compared by ID with the first day's stars, then played twice more
// from a copy of the first day's data, once with the same seed and once with another.
TEST_F(LeaderBoardTest, TheNextDayMovesTheOthersByBoundedGainsTheSameForTheSameSeed) {
    Launch(Thursday, 3);
    Frames(2);
    // 120 stars: the others gain 0..17 a day.
    Data().LevelsUnlockedChallenge = 41;
    // Set after the first launch, these stars leave day one alone and count from the next daily
    // update on: 40 levels of three stars are 120, which gives the bound 18.
    for (std::size_t i = 0; i < 40; ++i)
        Data().ChallengeModeStars[i] = 3;
    const std::map<int, int> dayOne = StarsByID();
    // The folder is copied only after Quit has saved, so the copy holds day one complete with the
    // 120 stars.
    Quit();
    const std::filesystem::path data = Engine::Application::PersistentDataPath();
    // The suffix makes the copy a sibling of the data folder, so the recursive copy does not run
    // into itself and wiping the data leaves the copy alone.
    const std::filesystem::path copy = data.string() + "-day-one";
    std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);

    Start("2026-12-11T10:00:00", 3);
    Frames(2);
    const std::map<int, int> dayTwo = StarsByID();
    // One draw in 18 is 0, so about 113 of the 120 others should move; asking for more than 60
    // leaves wide room for any seed.
    int moved = 0;
    for (auto [id, stars] : dayTwo) {
        const int gain = stars - dayOne.at(id);
        EXPECT_GE(gain, 0) << "ID " << id;
        EXPECT_LE(gain, id == 0 ? 0 : 17) << "ID " << id;
        moved += gain > 0 ? 1 : 0;
    }
    EXPECT_GT(moved, 60);
    EXPECT_EQ(Data().LBSetupDay, 11);
    EXPECT_EQ(Data().LBSetupWeek, 50);

    // The same day again from the same record: the same seed gives the very same gains, another
    // seed others.
    for (std::uint32_t seed : {3u, 4u}) {
        // Quit saves day two into the data folder, so wiping and restoring must come after it. In
        // the other order the replay would start from a record already set up for the 11th.
        Quit();
        std::filesystem::remove_all(data);
        std::filesystem::copy(copy, data, std::filesystem::copy_options::recursive);
        Start("2026-12-11T10:00:00", seed);
        Frames(2);
        if (seed == 3)
            EXPECT_EQ(StarsByID(), dayTwo);
        else
            EXPECT_NE(StarsByID(), dayTwo);
    }
    std::filesystem::remove_all(copy);
}

// IDs 1 to 51 have 499 down to 449 stars, so 448 puts the player at index 51, rank 52. ID 52 also
// has 448 but stood behind the player on the list, so it becomes rank 53.
TEST_F(LeaderBoardTest, RankFiftyTwoListsFromRankFourWithTheRowHighlightedAndScrolledTo) {
    Launch(Thursday);
    Frames(2);
    RankedBoard(448); // level with ID 52, and ahead of it on the list
    Manager()->OnClickLeaderBoard();
    LeaderBoard* board = Board();
    EXPECT_EQ(board->FindPlayerIndex(), 51);

    const std::vector<std::string> rows = RowNames();
    // Ranks 4 to 51 make 48 rows above the player, as the first three stand on the podium, and
    // ranks 53 to 101 make 49 below.
    ASSERT_EQ(rows.size(), 48u + 1u + 49u);
    EXPECT_EQ(rows.front(), "Player 4");
    EXPECT_EQ(rows[48], "Player 52");
    EXPECT_EQ(rows.back(), "Player 101");
    Engine::GameObject* mine = board->Content->transform()->Find("Player 52")->gameObject();
    EXPECT_EQ(TextOf(mine, "Position"), "52");
    EXPECT_EQ(TextOf(mine, "Player/Name"), "YOU");
    EXPECT_EQ(TextOf(mine, "Stars/Text"), "448");
    EXPECT_TRUE(Highlighted(mine));
    Engine::GameObject* next = board->Content->transform()->Find("Player 53")->gameObject();
    EXPECT_EQ(TextOf(next, "Stars/Text"), "448");
    EXPECT_FALSE(Highlighted(next));
    // The podium shows the three leaders, none of them the player.
    EXPECT_EQ(TextOf(board->PlayerOne.Get(), "Stars/Text"), "499");
    EXPECT_EQ(TextOf(board->PlayerThree.Get(), "Stars/Text"), "497");
    EXPECT_FALSE(Highlighted(board->PlayerOne.Get()));
    EXPECT_FALSE(Highlighted(board->PlayerTwo.Get()));
    EXPECT_FALSE(Highlighted(board->PlayerThree.Get()));
    // From Thursday 10:00:30 to Monday 00:00 there are 3 days, 13 hours, 59 minutes and 30
    // seconds; the seconds are dropped and not rounded up.
    EXPECT_EQ(board->LBDisplayTime->text(), "TIME LEFT: 3D 13H 59M");

    // The scroll runs over several frames, so its resting place is read only after it has had time
    // to end.
    Frames(90);
    const auto* rect = mine->GetComponent<Engine::RectTransform>();
    // The row's anchored y is negative below the top of the content, so negating it gives the
    // distance down to the row. The target is worked out from the laid-out sizes, which keeps the
    // test free of fixed pixel values.
    const float expected =
        LeaderBoard::ScrollTarget(-rect->anchoredPosition().y, rect->sizeDelta().y,
                                  board->Content->sizeDelta().y, board->LBScrollRect->ViewBounds().height);
    // Without this check a list that never moved would pass whenever the target happened to be 0.
    EXPECT_GT(expected, 0.0f);
    EXPECT_FLOAT_EQ(board->Content->anchoredPosition().y, expected);
    EXPECT_TRUE(board->LBScrollRect->vertical()) << "opened from the menu, the list scrolls by hand";
}

// ID 1 leads with 499, and the player's 498 ties with ID 2. The player came first on the list and
// so takes second place, leaving ID 2 third.
TEST_F(LeaderBoardTest, SecondPlaceStandsOnTheSecondStepHighlighted) {
    Launch(Thursday);
    Frames(2);
    RankedBoard(498);
    Manager()->OnClickLeaderBoard();
    LeaderBoard* board = Board();
    EXPECT_EQ(TextOf(board->PlayerTwo.Get(), "Player/Name"), "YOU");
    EXPECT_EQ(TextOf(board->PlayerTwo.Get(), "Stars/Text"), "498");
    EXPECT_TRUE(Highlighted(board->PlayerTwo.Get()));
    EXPECT_FALSE(Highlighted(board->PlayerOne.Get()));
    EXPECT_FALSE(Highlighted(board->PlayerThree.Get()));
    EXPECT_EQ(TextOf(board->PlayerThree.Get(), "Stars/Text"), "498") << "the tie stays behind the player";
    const std::vector<std::string> rows = RowNames();
    // A player on the podium has no row of their own, so the list is ranks 4 to 50, which is 47
    // rows.
    ASSERT_EQ(rows.size(), 47u);
    EXPECT_EQ(rows.front(), "Player 4");
    EXPECT_EQ(rows.back(), "Player 50");
}

// The -6 must be raised to 0 both in the stored entry and in the row's text. The lowest simulated
// player, ID 120, has 380 stars, so the player lands on the last index, 120, and the row is named
// for rank 121.
TEST_F(LeaderBoardTest, NegativeStarsOfThePlayerShowAndRankAsZero) {
    Launch(Thursday);
    Frames(2);
    RankedBoard(-6);
    Board()->DisplayLB();
    const int at = Board()->FindPlayerIndex();
    EXPECT_EQ(Data().LBPlayers->at(static_cast<std::size_t>(at)).Stars, 0);
    EXPECT_EQ(at, 120) << "below every simulated player";
    Engine::Transform* mine = Board()->Content->transform()->Find("Player 121");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(TextOf(mine->gameObject(), "Stars/Text"), "0");
}

// Opens the popup the way the end of a level does, without the menu's click handler, so the test
// sets the state that handler would not have set.
TEST_F(LeaderBoardTest, InTheLevelCompleteSequenceTheListSettlesOnThePlayerAndStaysPut) {
    Launch(Thursday);
    Frames(2);
    RankedBoard(448);
    UIManager* manager = Manager();
    LeaderBoard* board = Board();
    board->DisplayLB();
    // The flags go in before the coroutine starts, because it reads them to choose between the
    // level-complete scroll and the ordinary one.
    manager->LevelCompleteLB = true;
    manager->CurrentPopupScreen = UIPopupScreen::LeaderBoard;
    board->LBScroll = false;
    manager->StartCoroutine(
        manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LeaderBoard), 0.0f, 0.2f));
    Frames(2);
    Engine::GameObject* mine = board->Content->transform()->Find("Player 52")->gameObject();
    const auto* rect = mine->GetComponent<Engine::RectTransform>();
    const float target =
        LeaderBoard::ScrollTarget(-rect->anchoredPosition().y, rect->sizeDelta().y,
                                  board->Content->sizeDelta().y, board->LBScrollRect->ViewBounds().height);
    // Two frames in, the content must stand ScrollLead beyond its resting place, so the later
    // check sees a real movement back to the target and not a list that was put there at once.
    EXPECT_FLOAT_EQ(board->Content->anchoredPosition().y, target + LeaderBoard::ScrollLead)
        << "pushed up first";
    Frames(60);
    EXPECT_FLOAT_EQ(board->Content->anchoredPosition().y, target);
    // In this sequence the player cannot drag the list, unlike when it is opened from the menu.
    EXPECT_FALSE(board->LBScrollRect->vertical());
}

// Shown by a path that fills nothing first (a bare popup transition), it still lists the board.
TEST_F(LeaderBoardTest, ShownWithoutADisplayItFillsItself) {
    Launch(Thursday);
    Frames(2);
    // Changes the save data alone, and no DisplayLB follows. The leader's 499 stars can therefore
    // reach the podium only if showing the popup fills it.
    RankedBoard(448);
    UIManager* manager = Manager();
    manager->StartCoroutine(
        manager->ShowPopupScreen(static_cast<int>(UIPopupScreen::LeaderBoard), 0.0f, 0.25f));
    Frames(30);
    EXPECT_EQ(TextOf(Board()->PlayerOne.Get(), "Stars/Text"), "499");
    const std::vector<std::string> rows = RowNames();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "Player 4");
    EXPECT_TRUE(Highlighted(Board()->Content->transform()->Find("Player 52")->gameObject()));
}

// Presses the control through its own onClick, so the test covers the button's wiring and not just
// the handler behind it.
TEST_F(LeaderBoardTest, TheCloseControlHidesThePopup) {
    Launch(Thursday);
    Frames(2);
    Manager()->OnClickLeaderBoard();
    Frames(30);
    // Popups are stored by the value of their UIPopupScreen entry, so the enum's order and the
    // scene's list have to agree.
    Engine::GameObject* popup =
        Manager()->PopupScreens[static_cast<std::size_t>(UIPopupScreen::LeaderBoard)].Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(Board()->ShowingLB);
    ASSERT_TRUE(Manager()->LBCloseButton);
    auto* close = Manager()->LBCloseButton->GetComponent<Engine::Button>();
    ASSERT_NE(close, nullptr);
    close->onClick.Invoke();
    // Hiding is a transition as well, so the popup is checked after some frames and not right
    // after the click.
    Frames(30);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(Board()->ShowingLB);
}

// Hidden, the popup and its collapsed background take no touch meant for the screen below; shown,
// the popup's backdrop takes every touch around the card.
TEST_F(LeaderBoardTest, OnlyTheOpenPopupTakesTouches) {
    Launch(Thursday);
    Frames(2);
    // A touch belongs to the board when the topmost graphic hit lies under one of the two roots.
    // Hitting nothing, or finding no such root, counts as not owned.
    auto ownedByBoard = [](Engine::Graphic* hit) {
        for (const char* name : {"LeaderBoard Popup", "Leaderboard Background"}) {
            Engine::GameObject* root = Engine::GameObject::Find(name);
            if (hit != nullptr && root != nullptr && hit->transform()->IsChildOf(root->transform()))
                return true;
        }
        return false;
    };
    // The middle of the 1080 x 1920 screen and two opposite corners: the first falls on the card,
    // the others on the backdrop around it.
    const Engine::Vector2 points[] = {{540.0f, 960.0f}, {20.0f, 20.0f}, {1060.0f, 1900.0f}};
    for (Engine::Vector2 p : points)
        EXPECT_FALSE(ownedByBoard(Engine::UiSystem::Raycast(p))) << p.x << ", " << p.y;
    Manager()->OnClickLeaderBoard();
    Frames(30);
    for (Engine::Vector2 p : points)
        EXPECT_TRUE(ownedByBoard(Engine::UiSystem::Raycast(p))) << p.x << ", " << p.y;
    // The points are tried again after closing, since a backdrop left behind would block the
    // screen below just as an open popup does.
    Manager()->OnClickHideLeaderBoard();
    Frames(30);
    for (Engine::Vector2 p : points)
        EXPECT_FALSE(ownedByBoard(Engine::UiSystem::Raycast(p))) << p.x << ", " << p.y;
}

// Each case damages the stored list, saves it and relaunches on the same day, so that neither a
// weekly nor a daily set-up hides what the repair did.
TEST_F(LeaderBoardTest, ADamagedStoredBoardIsRepairedWithOneLineAndNothingElseLost) {
    struct Case {
        const char* Name;
        void (*Damage)(std::vector<LBPlayerEntry>&);
    };
    // The second case renames entry 0, which is the player's because the board has not been shown,
    // and so not sorted, since the first launch.
    const Case cases[] = {
        {"too short", [](std::vector<LBPlayerEntry>& p) { p.resize(10); }},
        {"without YOU", [](std::vector<LBPlayerEntry>& p) { p[0].Name = "Someone"; }},
        {"too long",
         [](std::vector<LBPlayerEntry>& p) {
             p.push_back({500, "Ghost", "", 3});
         }},
    };
    for (const Case& c : cases) {
        Launch(Thursday);
        Frames(2);
        std::vector<LBPlayerEntry> players = *Data().LBPlayers;
        c.Damage(players);
        Data().LBPlayers = players;
        // Two values outside the list serve as witnesses. A weekly set-up would bring the 12 back
        // to 0, and PowerUpHint shows that the rest of the save was kept and not replaced by a new
        // one.
        Data().LBPlayerStars = 12;
        Data().PowerUpHint = 7;
        Varnet::Utils::Persistent::Game()->Save();
        // Cleared just before the relaunch, so the count below covers the lines logged from then
        // on.
        Logs.clear();
        RelaunchAt("2026-12-10T18:00:00"); // the same day: no set-up, only the repair
        Frames(2);
        int lines = 0;
        for (const std::string& line : Logs)
            lines += line.find("saved board") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << c.Name;
        ASSERT_EQ(Data().LBPlayers->size(), 121u) << c.Name;
        int you = 0;
        for (const LBPlayerEntry& e : *Data().LBPlayers)
            you += e.Name == "YOU" ? 1 : 0;
        EXPECT_EQ(you, 1) << c.Name;
        EXPECT_EQ(Data().LBPlayerStars, 12) << c.Name;
        EXPECT_EQ(Data().PowerUpHint, 7) << c.Name;
        EXPECT_EQ(Data().LBSetupWeek, 50) << c.Name;
        Quit();
        // The folder is emptied after Quit, which writes to it, and the prefs are read again, so
        // the next case begins as a first launch.
        std::filesystem::remove_all(Engine::Application::PersistentDataPath());
        std::filesystem::create_directories(Engine::Application::PersistentDataPath());
        Engine::PlayerPrefs::Reload();
        // Launch expects a living runtime and Quit has ended the last one, so the loop leaves a
        // new one for the next case and for TearDown.
        Rt = std::make_unique<Engine::Runtime>();
    }
}

} // namespace
