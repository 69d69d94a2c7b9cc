// The star chest on the level-end popup: the stars of a Time or Moves completion fly into the
// bar, a full bar opens the chest, taps open and close it, the leaderboard shows for three
// seconds, the buttons come back; the three-stars video; damaged chest counters.

#include "ChestSceneFixture.h"

#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "services/ads/AdMobController.h"
#include "ui/ChestAnimator.h"
#include "ui/RVAdButton.h"

#include <gtest/gtest.h>

namespace {

using namespace ChestTests;
using Gameplay::Mode;

class ChestStarsProgressTest : public ChestSceneFixture {
public:
    // Level 1 played in `mode` for `stars`, its best so far `best`: the record keeps the better of
    // the two, as the level's completion writes it, and the level-end popup follows.
    void Complete(Mode mode, int stars, int best = 0) {
        Gameplay::LevelManager::Mode = mode;
        StoredBest(mode) = best;
        Gameplay::LevelManager::LevelStart.Raise(1);
        Frames(1);
        Gameplay::MovesMode::StarsGained = mode == Mode::Moves ? stars : 0;
        Gameplay::ChallengeModeTimerBar::StarsGained = mode == Mode::Time ? stars : 0;
        StoredBest(mode) = std::max(best, stars);
        int& unlocked = mode == Mode::Moves ? Data().LevelsUnlockedMoves : Data().LevelsUnlockedChallenge;
        unlocked = std::max(unlocked, 2);
        Gameplay::LevelManager::LevelComplete.Raise(1);
        // The screen manager's hand-over resumes on the next frames; the sequence starts as the
        // popup comes up.
        for (int i = 0; i < 10 && !Shown(UIPopupScreen::LevelEnd); ++i)
            Frames(1);
    }
    static int& StoredBest(Mode mode) {
        return mode == Mode::Moves ? Data().MovesModeStars[0] : Data().ChallengeModeStars[0];
    }
    // Many levels done with three stars: stars enough for a long row of opened chests.
    static void VeteranStars() {
        for (std::size_t i = 1; i < 201; ++i)
            Data().ChallengeModeStars[i] = 3;
        Data().LevelsUnlockedChallenge = 202;
    }
    std::string BarText() const { return Progress->TextChestProgress->text(); }
    // The whole chest up to the bouncing chest: stars (1.6 s), the popup and its 2 s of set-up.
    void UntilChestRevealed() {
        for (int i = 0; i < 6 * 60 && !Progress->IsChestRevealed; ++i)
            Frames(1);
        ASSERT_TRUE(Progress->IsChestRevealed);
    }
};

TEST_F(ChestStarsProgressTest, AFirstThreeStarTimeWinFillsTheBarByThreeAndShowsTheLeaderboard) {
    Complete(Mode::Time, 3);
    EXPECT_TRUE(ButtonsDisabled());
    EXPECT_EQ(BarText(), "0 / 6");
    // The stars land one after the other, 0.3 s apart, each ticking the bar on.
    Seconds(0.55f);
    EXPECT_EQ(BarText(), "1 / 6");
    Seconds(0.3f);
    EXPECT_EQ(BarText(), "2 / 6");
    Seconds(0.45f);
    EXPECT_EQ(BarText(), "3 / 6");
    EXPECT_FLOAT_EQ(Progress->Slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(Progress->Slider->maxValue(), 6.0f);
    EXPECT_EQ(Data().CurrentStars, 3);
    EXPECT_EQ(Data().LBPlayerStars, 3);
    EXPECT_EQ(Data().ChestNumber, 1);

    // 1.6 s of stars, 0.3 s later the level-end popup fades (0.2 s) and the leaderboard shows, for
    // three seconds.
    Seconds(0.85f); // t = 2.15
    EXPECT_FALSE(Shown(UIPopupScreen::ChestReveal)) << "3 of 6 opens no chest";
    EXPECT_TRUE(Shown(UIPopupScreen::LeaderBoard));
    EXPECT_TRUE(Board->ShowingLB);
    EXPECT_FALSE(Board->LBScroll);
    EXPECT_TRUE(Manager->LevelCompleteLB);
    EXPECT_FLOAT_EQ(Manager->LBCloseButton->transform()->localScale().x, 0.0f);
    EXPECT_TRUE(ButtonsDisabled());
    Seconds(2.6f); // t = 4.7
    EXPECT_TRUE(Board->ShowingLB);
    Seconds(0.4f); // t = 5.1
    EXPECT_FALSE(Board->ShowingLB);
    EXPECT_TRUE(ButtonsDisabled());
    Seconds(0.4f); // t = 5.5
    EXPECT_FALSE(Shown(UIPopupScreen::LeaderBoard));
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_FLOAT_EQ(PopupObject(UIPopupScreen::LevelEnd)->GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(ChestStarsProgressTest, TheStarsFlyFromTheirPlacesIntoTheBarAndGoBack) {
    const Engine::Vector3 home = Progress->Star1->transform()->position();
    const Engine::Vector3 bar = Progress->Slider->transform()->position();
    Complete(Mode::Moves, 1);
    Seconds(0.3f);
    EXPECT_GT(Scale(Progress->Star1), 0.0f);
    EXPECT_LT(Engine::Vector3::Distance(Progress->Star1->transform()->position(), bar),
              Engine::Vector3::Distance(home, bar));
    EXPECT_FLOAT_EQ(Scale(Progress->Star2), 0.0f) << "one star won, one star flies";
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(Scale(Progress->Star1), 0.0f);
    EXPECT_LT(Engine::Vector3::Distance(Progress->Star1->transform()->position(), home), 0.01f);
    EXPECT_EQ(BarText(), "1 / 6");
}

TEST_F(ChestStarsProgressTest, ReplaysThatDoNoBetterAddNothing) {
    struct Case {
        int Stars, Best;
    };
    for (const Case c : {Case{3, 3}, Case{1, 3}, Case{0, 2}}) {
        SCOPED_TRACE(std::to_string(c.Stars) + " stars after a best of " + std::to_string(c.Best));
        Data().CurrentStars = 4;
        Data().LBPlayerStars = 10;
        Complete(Mode::Moves, c.Stars, c.Best);
        Seconds(0.9f);
        EXPECT_FLOAT_EQ(Scale(Progress->Star1), 0.0f) << "no star flies";
        EXPECT_TRUE(ButtonsDisabled());
        Seconds(0.25f);
        // About a second after the popup the buttons are back, with no leaderboard between.
        EXPECT_TRUE(ButtonsInteractable());
        EXPECT_FALSE(Shown(UIPopupScreen::LeaderBoard));
        EXPECT_EQ(BarText(), "4 / 6");
        EXPECT_EQ(Data().CurrentStars, 4);
        EXPECT_EQ(Data().LBPlayerStars, 10);
        Seconds(1.0f);
    }
}

TEST_F(ChestStarsProgressTest, ExactlyTheTargetOpensChestOneWithOneExtraMoves) {
    Data().CurrentStars = 3;
    Data().PowerUpHint = Data().PowerUpTime = Data().PowerUpMoves = 0;
    Complete(Mode::Moves, 3);
    const int saves = Utils::Persistent::Game()->SaveCount();
    UntilChestRevealed();
    EXPECT_GT(Utils::Persistent::Game()->SaveCount(), saves) << "the opened chest and its rewards are saved";
    EXPECT_TRUE(Shown(UIPopupScreen::ChestReveal));
    EXPECT_EQ(Data().ChestNumber, 2);
    EXPECT_EQ(Data().CurrentStars, 0);
    EXPECT_EQ(Data().PowerUpMoves, 1);
    EXPECT_EQ(Data().PowerUpHint, 0);
    EXPECT_EQ(Data().PowerUpTime, 0);
    EXPECT_EQ(Progress->PowerUpMovesText->text(), "+1");
    EXPECT_EQ(Progress->PowerUpHintText->text(), "+0");
    EXPECT_TRUE(Progress->PowerupGrantedMoves);
    EXPECT_FALSE(Progress->PowerupGrantedHint);
    EXPECT_TRUE(Progress->Animator->IsBouncing());
    EXPECT_EQ(Progress->TapToOpenText->text(), "Tap to open");
    EXPECT_FLOAT_EQ(Scale(Progress->Glow), 1.0f);
    EXPECT_FLOAT_EQ(Scale(Progress->PowerUpMoves), 0.0f) << "the rewards wait inside the chest";

    Tap();
    EXPECT_FALSE(Progress->IsChestRevealed);
    EXPECT_TRUE(Progress->Animator->IsOpen());
    EXPECT_FALSE(Progress->Animator->IsBouncing());
    Seconds(0.95f);
    // The one reward flew out to the middle of the row and shows its count.
    EXPECT_FLOAT_EQ(Scale(Progress->PowerUpMoves), 1.0f);
    EXPECT_FLOAT_EQ(Progress->PowerUpMoves->transform()->GetChild(0)->localScale().x, 1.0f);
    EXPECT_LT(Engine::Vector3::Distance(Progress->PowerUpMoves->transform()->position(),
                                        Progress->PowerupsStartPosition),
              0.01f);
    EXPECT_FLOAT_EQ(Scale(Progress->PowerUpHint), 0.0f);
    EXPECT_FLOAT_EQ(Scale(Progress->PowerUpTime), 0.0f);
    EXPECT_FALSE(Progress->IsChestOpened);
    Tap();
    EXPECT_TRUE(Shown(UIPopupScreen::ChestReveal)) << "a tap before the second prompt does nothing";
    Seconds(0.7f);
    EXPECT_TRUE(Progress->IsChestOpened);
    EXPECT_EQ(Progress->TapToOpenText->text(), "Tap to continue");

    Tap();
    EXPECT_FALSE(Progress->IsChestOpened);
    Seconds(0.3f);
    EXPECT_FALSE(Shown(UIPopupScreen::ChestReveal));
    EXPECT_FLOAT_EQ(Scale(Progress->PowerUpMoves), 0.0f);
    Seconds(0.3f);
    EXPECT_TRUE(Board->ShowingLB) << "stars were won: the leaderboard follows the chest";
    Seconds(3.7f);
    EXPECT_TRUE(ButtonsInteractable());
    // Behind the chest the bar already counts towards chest 2.
    EXPECT_EQ(BarText(), "0 / 9");
}

TEST_F(ChestStarsProgressTest, ChestTwentyOneGivesThreeOfEachSpreadAcrossTheRow) {
    VeteranStars();
    Data().ChestNumber = 21;
    Data().CurrentStars = 27;
    Data().PowerUpHint = Data().PowerUpTime = Data().PowerUpMoves = 0;
    Complete(Mode::Time, 3);
    UntilChestRevealed();
    EXPECT_EQ(Data().ChestNumber, 22);
    EXPECT_EQ(Data().CurrentStars, 0);
    EXPECT_EQ(Data().PowerUpHint, 3);
    EXPECT_EQ(Data().PowerUpTime, 3);
    EXPECT_EQ(Data().PowerUpMoves, 3);
    for (const auto& label :
         {Progress->PowerUpHintText, Progress->PowerUpTimeText, Progress->PowerUpMovesText})
        EXPECT_EQ(label->text(), "+3");
    Tap();
    Seconds(1.0f);
    const Engine::Vector3 start = Progress->PowerupsStartPosition;
    EXPECT_NEAR(Progress->PowerUpHint->transform()->position().x - start.x, 216.0f, 0.01f);
    EXPECT_NEAR(Progress->PowerUpTime->transform()->position().x - start.x, 0.0f, 0.01f);
    EXPECT_NEAR(Progress->PowerUpMoves->transform()->position().x - start.x, -216.0f, 0.01f);
    for (const auto& icon : {Progress->PowerUpHint, Progress->PowerUpTime, Progress->PowerUpMoves})
        EXPECT_FLOAT_EQ(Scale(icon), 1.0f);
    EXPECT_FALSE(Logged("ChestNumber")) << "a sound record is left alone";
}

TEST_F(ChestStarsProgressTest, AFingerHeldThroughTheOpeningClosesTheChestAtOnce) {
    Data().CurrentStars = 3;
    Complete(Mode::Moves, 3);
    Seconds(2.0f);
    Engine::Input::InjectTouchDown({540.0f, 700.0f});
    Frames(1);
    EXPECT_FALSE(Progress->IsChestRevealed) << "touches during the set-up do nothing";
    UntilChestRevealed();
    Frames(1);
    EXPECT_FALSE(Progress->IsChestRevealed) << "the held finger counts as a touch";
    EXPECT_TRUE(Progress->Animator->IsOpen());
    // One second later the chest may close, and the same finger closes it in that frame.
    for (int i = 0; i < 90 && !Progress->IsChestOpened && Shown(UIPopupScreen::ChestReveal); ++i)
        Frames(1);
    Frames(1);
    EXPECT_FALSE(Progress->IsChestOpened);
    Seconds(0.3f);
    EXPECT_FALSE(Shown(UIPopupScreen::ChestReveal));
    Engine::Input::InjectTouchUp({540.0f, 700.0f});
    Frames(1);
}

TEST_F(ChestStarsProgressTest, ASurplusStarCarriesOverToTheNextChest) {
    Data().CurrentStars = 5;
    Complete(Mode::Time, 2);
    UntilChestRevealed();
    EXPECT_EQ(Data().ChestNumber, 2);
    EXPECT_EQ(Data().CurrentStars, 1);
    EXPECT_EQ(BarText(), "1 / 9");
}

struct DamagedCase {
    const char* Name;
    int ChestNumber, CurrentStars;
    int RepairedChest, StarsAfter; // after three more stars
    const char* Logged;
};

class DamagedCountersTest : public ChestStarsProgressTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedCountersTest, AreRepairedWithOneLineAndNothingElseIsLost) {
    const DamagedCase& c = GetParam();
    Data().ChestNumber = c.ChestNumber;
    Data().CurrentStars = c.CurrentStars;
    Data().PowerUpHint = 2;
    Data().LBPlayerStars = 40;
    Logs.clear();
    Complete(Mode::Time, 3);
    EXPECT_EQ(Data().ChestNumber, c.RepairedChest);
    EXPECT_EQ(Data().CurrentStars, c.StarsAfter);
    EXPECT_EQ(Data().PowerUpHint, 2);
    EXPECT_EQ(Data().LBPlayerStars, 43);
    int lines = 0;
    for (const std::string& line : Logs)
        lines += line.find(c.Logged) != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(BarText(), "0 / 6");
    Seconds(6.0f);
    EXPECT_TRUE(ButtonsInteractable());
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedCountersTest,
    ::testing::Values(DamagedCase{"chestZero", 0, 0, 1, 3, "ChestNumber 0"},
                      DamagedCase{"chestTenThousand", 10000, 0, 1, 3, "ChestNumber 10000"},
                      DamagedCase{"starsNegative", 1, -4, 1, 3, "CurrentStars -4"}),
    [](const ::testing::TestParamInfo<DamagedCase>& c) { return std::string(c.param.Name); });

// Who hears the video's reward first: the video button, which writes the three stars, or the
// chest, which must count from the best before them.
class ThreeStarsVideoTest : public ChestStarsProgressTest, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        const bool buttonFirst = GetParam();
        Build([this, buttonFirst] {
            Engine::GameObject::Create("LevelManager")->AddComponent<Gameplay::LevelManager>();
            if (buttonFirst) MakeButton();
        });
        if (!buttonFirst) MakeButton();
    }
    void MakeButton() {
        Button = Scenes::UiBuilder::PointRect("Three Stars", Canvas->transform(), {0.5f, 0.5f}, {300, 144})
                     ->gameObject()
                     ->AddComponent<UserInterface::RVAdButton>();
    }
    UserInterface::RVAdButton* Button = nullptr;
};

TEST_P(ThreeStarsVideoTest, TopsTheLevelUpToThreeStarsOnce) {
    Complete(Mode::Moves, 1);
    Seconds(6.0f);
    ASSERT_EQ(Data().CurrentStars, 1);
    ASSERT_TRUE(ButtonsInteractable());
    Services::AdMobController::RVRewardGained.Raise();
    EXPECT_EQ(Data().MovesModeStars[0], 3) << "the video button wrote the three stars";
    EXPECT_EQ(Data().CurrentStars, 3) << "two more stars: three less the best of one";
    EXPECT_EQ(Data().LBPlayerStars, 1) << "the video's stars do not count on the leaderboard";
    EXPECT_TRUE(ButtonsDisabled());
    Seconds(1.0f);
    EXPECT_EQ(BarText(), "3 / 6");
    Seconds(5.0f);
    EXPECT_TRUE(ButtonsInteractable());

    // A second reward for the same level pays nothing more.
    Services::AdMobController::RVRewardGained.Raise();
    EXPECT_EQ(Data().CurrentStars, 3);
    Seconds(2.0f);
    EXPECT_TRUE(ButtonsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Orders, ThreeStarsVideoTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& c) {
                             return std::string(c.param ? "ButtonHearsFirst" : "ChestHearsFirst");
                         });

} // namespace

namespace {

TEST_F(ChestStarsProgressTest, ARewardLandsOnTheCardWhereItIsAfterTheScreenChangedSize) {
    // A tall phone turned up after the first frame: the card is centred somewhere else now.
    Engine::Screen::SetSize(1170, 2532);
    Frames(2);
    Data().CurrentStars = 3;
    Complete(Mode::Moves, 3);
    UntilChestRevealed();
    Tap();
    Seconds(1.0f);
    // The reward row is 384 units above the chest's centre on the card.
    const Engine::Vector3 row =
        Progress->Chest->transform()->position() + Engine::Vector3{0.0f, 384.0f, 0.0f};
    EXPECT_LT(Engine::Vector3::Distance(Progress->PowerUpMoves->transform()->position(), row), 0.01f);
    Engine::Screen::SetSize(1080, 1920);
}

} // namespace
