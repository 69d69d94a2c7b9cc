// The mission chest and the leaderboard chest: the set-up that ignores taps, the bouncing chest
// that opens on a touch, the icons that fly out, the closing touch, and what each grants.

#include "ChestSceneFixture.h"

#include "ui/ChestAnimator.h"

#include <gtest/gtest.h>

namespace {

using namespace ChestTests;

class ChestManagerTest : public ChestSceneFixture {
public:
    static Engine::Vector3 At(const Engine::Ref<Engine::GameObject>& object) {
        return object->transform()->position();
    }
    // Relies on the label being the first child of the icon.
    static float LabelScale(const Engine::Ref<Engine::GameObject>& icon) {
        return icon->transform()->GetChild(0)->localScale().x;
    }
};

// Follows one reveal from start to finish: two seconds of set-up, a tap to open, the icon's
// flight, then a tap to close. DMIsChestRevealed means that the chest waits for its opening tap
// and drops once it is given; DMIsChestOpened means that the closing tap is accepted.
TEST_F(ChestManagerTest, TheMissionChestShowsOnlyTheNamedPowerUpBelowTheHeading) {
    Data().PowerUpHint = 1; // the claim granted it already
    Chests->ShowDMChest("hint");
    Frames(1);
    EXPECT_TRUE(Shown(UIPopupScreen::DMChestReveal));
    EXPECT_EQ(Chests->DMTapToOpenText->text(), "");
    // Taps during the two seconds of set-up do nothing.
    Seconds(1.0f);
    Tap();
    EXPECT_FALSE(Chests->DMIsChestRevealed);
    EXPECT_FALSE(Chests->DMAnimator->IsOpen());
    Seconds(1.0f);
    ASSERT_TRUE(Chests->DMIsChestRevealed);
    EXPECT_TRUE(Chests->DMAnimator->IsBouncing());
    EXPECT_EQ(Chests->DMTapToOpenText->text(), "Tap to open");

    Tap();
    EXPECT_FALSE(Chests->DMIsChestRevealed);
    EXPECT_TRUE(Chests->DMAnimator->IsOpen());
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Scale(Chests->DMPowerUpHint), 1.0f);
    EXPECT_FLOAT_EQ(LabelScale(Chests->DMPowerUpHint), 1.0f);
    EXPECT_FLOAT_EQ(Scale(Chests->DMPowerUpTime), 0.0f);
    EXPECT_FLOAT_EQ(Scale(Chests->DMPowerUpMoves), 0.0f);
    // The icon comes to rest a fifth of the 1920-unit canvas height under the heading, 0.2 * 1920
    // = 384.
    const Engine::Vector3 landing = At(Chests->DMHeading) - Engine::Vector3{0.0f, 384.0f, 0.0f};
    EXPECT_LT(Engine::Vector3::Distance(At(Chests->DMPowerUpHint), landing), 0.01f);
    EXPECT_EQ(Chests->DMPowerUpHint->transform()->GetChild(0)->GetComponent<Engine::Text>()->text(), "+1");
    EXPECT_EQ(Data().PowerUpHint, 1) << "the mission chest grants nothing itself";

    // With the 0.9 seconds above, this makes 1.2 seconds since the opening tap, by which time the
    // chest may be closed.
    Seconds(0.3f);
    ASSERT_TRUE(Chests->DMIsChestOpened);
    Tap();
    Seconds(0.3f);
    EXPECT_FALSE(Shown(UIPopupScreen::DMChestReveal));
    // Closing also puts the icon back at the chest with no size, ready to fly out of it at the
    // next reveal.
    EXPECT_FLOAT_EQ(Scale(Chests->DMPowerUpHint), 0.0f);
    EXPECT_LT(Engine::Vector3::Distance(At(Chests->DMPowerUpHint), At(Chests->DMChest)), 0.01f);
    EXPECT_NE(Manager->CurrentScreen, UIScreen::MainMenu) << "only the leaderboard chest leads to the menu";
}

TEST_F(ChestManagerTest, AnUnknownPowerUpNameShowsNoIcon) {
    Chests->ShowDMChest("gold");
    Seconds(2.1f);
    Tap();
    // A known icon has reached full size 0.9 seconds after the tap, so a zero here is not just a
    // check made too early.
    Seconds(1.0f);
    for (const auto& icon : {Chests->DMPowerUpHint, Chests->DMPowerUpTime, Chests->DMPowerUpMoves})
        EXPECT_FLOAT_EQ(Scale(icon), 0.0f);
    Seconds(0.2f);
    EXPECT_TRUE(Chests->DMIsChestOpened) << "the chest still closes as usual";
}

TEST_F(ChestManagerTest, SecondLastWeekGivesTenOfEachAndLandsOnTheMainMenu) {
    Data().LBPlayerRank = 2;
    Data().PowerUpHint = 1;
    Data().PowerUpTime = Data().PowerUpMoves = 0;
    Chests->ShowLBChest();
    // The grant is made inside ShowLBChest, before any frame or tap: 1 + 10 = 11 hints. The rank
    // and the starting counts therefore have to be set before the call, and the count is read
    // again after closing to show that opening the chest adds nothing more.
    EXPECT_EQ(Data().PowerUpHint, 11);
    EXPECT_EQ(Data().PowerUpTime, 10);
    EXPECT_EQ(Data().PowerUpMoves, 10);
    for (const auto& label :
         {Chests->LBPowerUpHintText, Chests->LBPowerUpTimeText, Chests->LBPowerUpMovesText})
        EXPECT_EQ(label->text(), "+10");
    EXPECT_EQ(Chests->LBRankText->text(), "You finished 2nd last week");
    Seconds(2.1f);
    ASSERT_TRUE(Chests->LBIsChestRevealed);
    Tap();
    Seconds(1.0f);
    // All three fly out, a fifth of the canvas below the heading, spread by a fifth of its width.
    const Engine::Vector3 heading = At(Chests->LBHeading);
    const Engine::Vector3 places[] = {heading + Engine::Vector3{-216.0f, -384.0f, 0.0f},
                                      heading + Engine::Vector3{0.0f, -384.0f, 0.0f},
                                      heading + Engine::Vector3{216.0f, -384.0f, 0.0f}};
    const Engine::Ref<Engine::GameObject> icons[] = {Chests->LBPowerUpHint, Chests->LBPowerUpTime,
                                                     Chests->LBPowerUpMoves};
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(Engine::Vector3::Distance(At(icons[i]), places[i]), 0.01f) << i;
        EXPECT_FLOAT_EQ(LabelScale(icons[i]), 1.0f) << i;
    }
    Seconds(0.2f);
    ASSERT_TRUE(Chests->LBIsChestOpened);
    Tap();
    Seconds(0.4f);
    EXPECT_FALSE(Shown(UIPopupScreen::LBChestReveal));
    EXPECT_EQ(Manager->CurrentScreen, UIScreen::MainMenu);
    EXPECT_TRUE(Manager->Screens[static_cast<std::size_t>(UIScreen::MainMenu)]->activeSelf());
    EXPECT_EQ(Data().PowerUpHint, 11) << "granted once";
}

TEST_F(ChestManagerTest, LeaderBoardRewardByRank) {
    struct Case {
        int Rank, Added;
        const char* Label;
    };
    for (const Case c : {Case{1, 15, "+15"}, Case{3, 5, "+5"}, Case{5, 0, "+0"}}) {
        SCOPED_TRACE(c.Rank);
        Data().LBPlayerRank = c.Rank;
        Data().PowerUpMoves = 0;
        // Clears the label of the round before, so a "+5" left over from third place cannot be
        // mistaken for fifth place's result.
        Chests->LBPowerUpMovesText->SetText("+0");
        Chests->ShowLBChest();
        EXPECT_EQ(Data().PowerUpMoves, c.Added);
        EXPECT_EQ(Chests->LBPowerUpMovesText->text(), c.Label);
        Seconds(2.1f);
        // Every chest starts closed, the one opened before included.
        EXPECT_EQ(Chests->LBAnimator->Chest->sprite(), Chests->LBAnimator->ClosedSprite);
        Tap();
        EXPECT_EQ(Chests->LBAnimator->Chest->sprite(), Chests->LBAnimator->OpenSprite);
        // The rest of the round lets the chest open fully, takes the closing tap and waits for it
        // to go, so the next rank begins with a finished reveal.
        Seconds(1.3f);
        Tap();
        Seconds(0.5f);
    }
}

TEST_F(ChestManagerTest, AFingerHeldWhenTheChestMayCloseClosesItAtOnce) {
    Chests->ShowDMChest("moves");
    Seconds(2.1f);
    // One touch goes down here and is not lifted until the end, so it both opens the chest and,
    // still held, closes it.
    Engine::Input::InjectTouchDown({540.0f, 700.0f});
    Frames(1);
    EXPECT_TRUE(Chests->DMAnimator->IsOpen());
    // Stops on the very frame the chest becomes closable, since the held finger clears the flag on
    // the next one. The limit of 90 frames, 1.5 seconds, keeps a chest that never gets there from
    // hanging the test.
    for (int i = 0; i < 90 && !Chests->DMIsChestOpened; ++i)
        Frames(1);
    Frames(1);
    EXPECT_FALSE(Chests->DMIsChestOpened);
    Seconds(0.3f);
    EXPECT_FALSE(Shown(UIPopupScreen::DMChestReveal));
    // Lifts the finger so that no held touch is left in the input.
    Engine::Input::InjectTouchUp({540.0f, 700.0f});
    Frames(1);
}

TEST_F(ChestManagerTest, TheGlowTurnsOnlyWhileTheChestWaits) {
    Chests->ShowLBChest();
    Seconds(2.0f);
    // Measured from the end of the set-up, when the chest starts to wait. The glow turns about 20
    // degrees in the second that follows, and after the opening tap its angle has to stay exactly
    // where it was.
    const float before = Chests->LBGlow->transform()->eulerZ();
    Seconds(1.0f);
    EXPECT_NEAR(Chests->LBGlow->transform()->eulerZ() - before, 20.0f, 0.5f);
    Tap();
    const float opened = Chests->LBGlow->transform()->eulerZ();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Chests->LBGlow->transform()->eulerZ(), opened);
}

} // namespace
