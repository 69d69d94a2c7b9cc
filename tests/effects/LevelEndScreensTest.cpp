// The level-end effects in the real game scene: a Relax completion's confetti and praise, a Time
// level's three stars with their sounds and its authored praise on the popup, and the fail popup's
// reason and late restart.

#include "effects/LevelFailAnimation.h"
#include "effects/RewardController.h"
#include "effects/RewardData.h"
#include "effects/StarSystemController.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioType.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"
#include "ui/LaunchLevel.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Varnet;
using Gameplay::Mode;
using UserInterface::UIManager;
using UserInterface::UIPopupScreen;

// Plays levels in the loaded game scene and watches what the scene's own effect objects do when a
// level ends. Launch picks the mode and level and loads the scene; a test then ends the level by
// calling Completed or by taking away the moves, and steps frames while it reads popups, pooled
// confetti, sounds or buttons. Waits are counted in frames, 60 to a second, and time tolerances
// are written as fractions of this constant. The last test loads no scene and checks the fail text
// for each mode.
constexpr int Second = 60;

class LevelEndScreensTest : public Testing::GameSceneFixture {
public:
    // The index counts from 0: Moves index 0 is reported by LevelStart as level 1. The function
    // returns void because GoogleTest's ASSERT macros require it, and a failed one leaves only
    // this function, not the calling test.
    void Launch(Mode mode, int index) {
        // Static, so it can be filled in before the scene and its UIManager exist.
        UIManager::LaunchRequest = UserInterface::LaunchLevel{mode, index};
        ASSERT_NO_FATAL_FAILURE(LoadGame());
        Frames(4 * Second);
        Board = Engine::FindObjectOfType<Gameplay::Board>();
        ASSERT_NE(Board, nullptr);
    }
    // The enum's value is the array index, so the order of UIPopupScreen must match the order of
    // PopupScreens.
    static Engine::GameObject* Popup(UIPopupScreen p) {
        return Engine::FindObjectOfType<UIManager>()->PopupScreens[static_cast<std::size_t>(p)].Get();
    }
    // Frames until the popup's object is active; false after `seconds`.
    bool WaitForPopup(UIPopupScreen p, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * Second); ++f) {
            if (Popup(p)->activeSelf()) return true;
            Frames(1);
        }
        return false;
    }
    // Gives the first button whose object has this name, or null if there is none, so callers
    // check before tapping.
    static Engine::Button* ButtonNamed(UIPopupScreen p, const std::string& name) {
        for (Engine::Button* b : Popup(p)->GetComponentsInChildren<Engine::Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    // Press and release fall in separate frames, so the UI sees both, and a tap costs two frames.
    // The centre is read once: a widget that moves in between gets its release at the old spot.
    void Tap(const Engine::Component* widget) {
        const Engine::Vector2 at =
            widget->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center();
        Engine::Input::InjectTouchDown(at);
        Frames(1);
        Engine::Input::InjectTouchUp(at);
        Frames(1);
    }
    // Returns a copy of the loaded asset, so texts are checked against the authored data and not
    // against the controller's own RewardData.
    static Effects::RewardData Authored() {
        return *Engine::Resources::Load<Effects::RewardData>(Effects::RewardData::ResourcePath);
    }

    // Set by Launch and owned by the scene.
    Gameplay::Board* Board = nullptr;
};

TEST_F(LevelEndScreensTest, ARelaxCompletionThrowsConfettiAndTypesAnAuthoredPraiseOverTheBoard) {
    Launch(Mode::Relax, 2);
    auto* rewards = Engine::FindObjectOfType<Effects::RewardController>();
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->RewardData.ConfettiPool.size(), 4u);
    // Reports the level as finished without solving the board.
    Gameplay::LevelManager::Completed(Board->LevelID);
    int most = 0;
    // Watches every frame for two seconds and keeps the highest count, because copies that have
    // switched off again would be missed by one look at the end.
    for (int f = 0; f < 2 * Second; ++f) {
        Frames(1);
        int active = 0;
        for (const auto& copy : rewards->RewardData.ConfettiPool)
            if (copy->activeSelf()) ++active;
        most = std::max(most, active);
    }
    EXPECT_EQ(most, 4);
    // The praise is one of several texts, so the test checks that it belongs to the list instead
    // of expecting a fixed one.
    const auto texts = Authored().Candidates(Mode::Relax, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), rewards->LastText()), texts.end()) << rewards->LastText();
    EXPECT_TRUE(rewards->RelaxModeReward->gameObject()->activeInHierarchy());
    EXPECT_EQ(rewards->RewardData.ConfettiPool.size(), 4u) << "bursts reuse the pool";
}

TEST_F(LevelEndScreensTest, AThreeStarTimeLevelTypesAThreeStarPraiseAndPlaysEachStarsOwnSound) {
    Launch(Mode::Time, 1);
    Gameplay::LevelManager::Completed(Board->LevelID);
    // Won with the clock untouched; the popup and its row read the stars once they are up.
    Gameplay::ChallengeModeTimerBar::StarsGained = 3;
    ASSERT_TRUE(WaitForPopup(UIPopupScreen::LevelEnd, 6.0f));
    // The row starts its stars Delay after the popup opens; the stars flying to the chest bar
    // play the same sounds before that, as each lands.
    auto* row = Engine::FindObjectOfType<Effects::StarSystemController>();
    // Taken one frame early, so that a first star landing a frame sooner than expected isn't
    // dropped by the time check below.
    const float rowStart = Engine::Time::time() + row->Delay - 1.0f / Second;
    auto* sound = Engine::FindObjectOfType<Services::SoundManager>();
    std::vector<std::pair<Services::AudioType, float>> stars;
    // Starts from the sound already played, so that one isn't taken for a new star.
    Services::AudioType last = sound->LastPlayedAudioType;
    for (int f = 0; f < 3 * Second; ++f) {
        Frames(1);
        // Only a change of type is noticed; two equal sounds in a row would count as one. That is
        // enough here because the three stars each have their own type.
        if (sound->LastPlayedAudioType == last) continue;
        last = sound->LastPlayedAudioType;
        // The type was stored above even for early sounds, so those of the flying stars are
        // followed but not recorded.
        if (Engine::Time::time() >= rowStart &&
            (last == Services::AudioType::Star1 || last == Services::AudioType::Star2 ||
             last == Services::AudioType::Star3))
            stars.emplace_back(last, Engine::Time::time());
    }
    // Guards the indexing below. More than three is allowed, as only the first three are compared.
    ASSERT_GE(stars.size(), 3u);
    EXPECT_NEAR(stars[0].second - rowStart, 0.0f, 2.5f / Second);
    EXPECT_EQ(stars[0].first, Services::AudioType::Star1);
    EXPECT_EQ(stars[1].first, Services::AudioType::Star2);
    EXPECT_EQ(stars[2].first, Services::AudioType::Star3);
    // 0.2 s is 12 frames, and the tolerance of 2.5 frames is about 0.042 s, far too small to
    // mistake one gap for two.
    EXPECT_NEAR(stars[1].second - stars[0].second, 0.2f, 2.5f / Second);
    // Measured from the first star, not the second, so a small delay in each step can't add up
    // unnoticed.
    EXPECT_NEAR(stars[2].second - stars[0].second, 0.4f, 2.5f / Second);

    auto* rewards = Engine::FindObjectOfType<Effects::RewardController>();
    const auto texts = Authored().ThreeStarTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), rewards->LastText()), texts.end()) << rewards->LastText();
    EXPECT_EQ(rewards->ChallengeModeReward->text(), rewards->LastText()) << "typed whole on the popup";
}

TEST_F(LevelEndScreensTest, TheFailPopupSaysOutOfMovesAndItsRestartWaitsForTheButtons) {
    Launch(Mode::Moves, 0);
    // Only the counter is changed; the mode has to notice it and open the popup within the four
    // seconds allowed below.
    Engine::FindObjectOfType<Gameplay::MovesMode>()->MovesRemaining = 0;
    ASSERT_TRUE(WaitForPopup(UIPopupScreen::LevelFail, 4.0f));
    const float opened = Engine::Time::time();
    Engine::Button* restart = ButtonNamed(UIPopupScreen::LevelFail, "Restart Button");
    ASSERT_NE(restart, nullptr);
    EXPECT_FALSE(restart->interactable());

    std::vector<int> started;
    // Must stay in scope while starts are being counted. It is declared after the vector its
    // callback writes to, so it is destroyed first.
    Engine::Subscription s =
        Gameplay::LevelManager::LevelStart.Subscribe([&](int n) { started.push_back(n); });
    Frames(Second);
    Tap(restart); // at about 1 s: the buttons are still on their way
    // About 1.5 s after opening in all: 60 frames, two for the tap and 30 more, time enough for a
    // wrongly accepted tap to show.
    Frames(Second / 2);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(Popup(UIPopupScreen::LevelFail)->activeSelf());
    // The three-second limit keeps a button that is never enabled from hanging the test.
    while (!restart->interactable() && Engine::Time::time() - opened < 3.0f)
        Frames(1);
    EXPECT_NEAR(Engine::Time::time() - opened, Effects::LevelFailAnimation::ButtonsAt, 2.5f / Second);

    auto* animation = Popup(UIPopupScreen::LevelFail)->GetComponent<Effects::LevelFailAnimation>();
    EXPECT_EQ(animation->Description->text(), "Out of moves");
    Frames(Second);
    Tap(restart);
    // Leaves time for the restart to raise LevelStart.
    Frames(4 * Second);
    // Comparing the whole list also rules out a second start, whether from the early tap or from
    // this one.
    EXPECT_EQ(started, std::vector<int>{1}) << "the restart builds the level again";
}

// Everything the fail popup brings in starts hidden and has come in once its buttons have arrived.
TEST_F(LevelEndScreensTest, TheFailPopupsPartsStartHiddenAndAreAllInByTheButtonsTime) {
    Launch(Mode::Moves, 0);
    Engine::FindObjectOfType<Gameplay::MovesMode>()->MovesRemaining = 0;
    ASSERT_TRUE(WaitForPopup(UIPopupScreen::LevelFail, 4.0f));
    auto* animation = Popup(UIPopupScreen::LevelFail)->GetComponent<Effects::LevelFailAnimation>();
    ASSERT_NE(animation, nullptr);
    // With no buttons both loops below would pass without checking anything.
    ASSERT_FALSE(animation->Buttons.empty());
    // A small alpha is accepted instead of exactly 0, since the popup may already have been
    // animating when it was noticed.
    for (const auto& face : animation->Buttons)
        EXPECT_LT(face->color().a, 0.05f) << face->gameObject()->name();
    Frames(3 * Second);
    for (const auto& face : animation->Buttons)
        EXPECT_NEAR(face->color().a, 1.0f, 1e-3f) << face->gameObject()->name();
}

// Relax has no reason text, so its row expects an empty string.
TEST(LevelFailReasonTest, TheReasonFollowsTheMode) {
    const struct {
        Mode PlayMode;
        const char* Reason;
    } cases[] = {{Mode::Time, "Out of time"}, {Mode::Moves, "Out of moves"}, {Mode::Relax, ""}};
    for (const auto& c : cases) {
        Gameplay::LevelManager::Mode = c.PlayMode;
        EXPECT_EQ(Effects::LevelFailAnimation::Reason(), c.Reason);
    }
    // The mode is static and would otherwise carry over, so it is left at Relax whatever the order
    // of the rows.
    Gameplay::LevelManager::Mode = Mode::Relax;
}

} // namespace
