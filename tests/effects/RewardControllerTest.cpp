// The confetti and the praise of a completed level, on a small scene: the pool and its bursts,
// the typing time and punches, the Relax text's stay, the settings' switches and reduced motion.

#include "effects/RewardController.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/MotionPreference.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Varnet::Effects::RewardController;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::Mode;

constexpr const char* TemplatePath = "Tests/Confetti";
constexpr int Second = 60;
// Forty visible characters; the tags count for nothing.
const std::string Forty = "Every <b>colour</b> found its way home, slowly.";

class RewardControllerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Prefabs::Register(TemplatePath, [] { return Engine::GameObject::Create("Confetti"); });
        auto settings = Varnet::Utils::Persistent::GameData();
        settings->ConfettiEnable = true;
        settings->RewardTextEnable = true;
    }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteKey(Varnet::Save::PrefConsts::REDUCED_MOTION);
        Engine::Prefabs::Unregister(TemplatePath);
        EngineFixture::TearDown();
    }

    RewardController* Make(int pool, std::vector<std::string> texts = {"Nicely blended"}) {
        Challenge = Engine::GameObject::Create("Challenge Reward")->AddComponent<Engine::Text>();
        Relax = Engine::GameObject::Create("Relax Reward")->AddComponent<Engine::Text>();
        auto* controller = Engine::GameObject::Create("Rewards")->AddComponent<RewardController>();
        controller->RewardData.ConfettiPrefab = TemplatePath;
        controller->RewardData.ConfettiPoolCount = pool;
        controller->RewardData.OneStarTexts = texts;
        controller->RewardData.TwoStarTexts = texts;
        controller->RewardData.ThreeStarTexts = texts;
        controller->ChallengeModeReward = Challenge;
        controller->RelaxModeReward = Relax;
        Frames(1);
        return controller;
    }
    int ActiveCopies(const RewardController* controller) const {
        int n = 0;
        for (const auto& copy : controller->RewardData.ConfettiPool)
            if (copy && copy->activeSelf()) ++n;
        return n;
    }
    // Frames from now until the text shows all of `whole`; -1 when it does not within `limit`.
    int FramesUntilWhole(Engine::Text* text, const std::string& whole, int limit) {
        for (int f = 0; f <= limit; ++f) {
            if (text->text() == whole) return f;
            Frames(1);
        }
        return -1;
    }

    Engine::Text* Challenge = nullptr;
    Engine::Text* Relax = nullptr;
};

TEST_F(RewardControllerTest, ThePoolIsBuiltInactiveOnTheFirstFrameAndBothTextsAreHidden) {
    RewardController* controller = Make(4);
    ASSERT_EQ(controller->RewardData.ConfettiPool.size(), 4u);
    EXPECT_EQ(ActiveCopies(controller), 0);
    EXPECT_FALSE(Challenge->gameObject()->activeSelf());
    EXPECT_FALSE(Relax->gameObject()->activeSelf());
}

TEST_F(RewardControllerTest, FourBurstsComeAfterHalfASecondAndEachHoldsItsCopyForTwoSeconds) {
    LevelManager::Mode = Mode::Relax;
    RewardController* controller = Make(4);
    LevelManager::LevelComplete.Raise(3);
    Frames(Second / 2 - 1);
    EXPECT_EQ(ActiveCopies(controller), 0) << "nothing before 0.5 s";
    Frames(Second / 2 + 4); // past 0.5 s and the longest own delay
    EXPECT_EQ(ActiveCopies(controller), 4);
    for (const auto& copy : controller->RewardData.ConfettiPool)
        EXPECT_FLOAT_EQ(copy->transform()->position().z, RewardController::BurstDepth);
    Frames(Second); // 2 s: the earliest burst is still held
    EXPECT_EQ(ActiveCopies(controller), 4);
    Frames(Second + Second / 2 + 2); // 3.5 s: the latest (at 1 s) has ended too
    EXPECT_EQ(ActiveCopies(controller), 0);
}

TEST_F(RewardControllerTest, ABurstWithNoFreeCopyIsSkipped) {
    LevelManager::Mode = Mode::Relax;
    RewardController* controller = Make(2);
    const std::size_t objects = Rt->scene().ObjectCount();
    LevelManager::LevelComplete.Raise(3);
    Frames(Second + 2);
    EXPECT_EQ(ActiveCopies(controller), 2) << "two copies, two bursts; the other two are skipped";
    // A second completion while both are held finds none free.
    LevelManager::LevelComplete.Raise(4);
    Frames(Second + 2);
    EXPECT_EQ(ActiveCopies(controller), 2);
    Frames(3 * Second);
    EXPECT_EQ(ActiveCopies(controller), 0);
    EXPECT_EQ(controller->RewardData.ConfettiPool.size(), 2u) << "the pool never grows";
    EXPECT_EQ(Rt->scene().ObjectCount(), objects) << "and no copy is made beside it";
}

TEST_F(RewardControllerTest, AFortyCharacterTextWithDurationTwoTypesInFourSecondsThenPunches) {
    LevelManager::Mode = Mode::Time;
    Varnet::Gameplay::ChallengeModeTimerBar::StarsGained = 3;
    RewardController* controller = Make(0, {Forty});
    ASSERT_FLOAT_EQ(controller->TypingTime(Forty), 4.0f);
    LevelManager::LevelComplete.Raise(3);
    Frames(1); // the popup's text waits for the popup; here it is up at once
    ASSERT_TRUE(Challenge->gameObject()->activeSelf());
    // Half the letters at half time; the last one shows once 39.5 of 40 are due (rounding), so
    // the text is whole from 3.95 s, and the typing ends at 4 s, where the punches start.
    Frames(2 * Second - 1);
    EXPECT_EQ(Engine::RichText::VisibleLength(Challenge->text()), 20) << Challenge->text();
    const int frames = 2 * Second + FramesUntilWhole(Challenge, Forty, 3 * Second);
    EXPECT_GE(frames, 4 * Second - 4);
    EXPECT_LE(frames, 4 * Second);
    EXPECT_FLOAT_EQ(Challenge->transform()->localScale().x, 1.0f);
    Frames(4 * Second - frames + 1);
    // Then the two punches, AnimationDuration x 0.125 s each, and back to size.
    bool punched = false;
    for (int f = 0; f < Second / 2; ++f) {
        Frames(1);
        if (std::fabs(Challenge->transform()->localScale().x - 1.0f) > 1e-3f) punched = true;
    }
    EXPECT_TRUE(punched);
    Frames(3);
    EXPECT_FLOAT_EQ(Challenge->transform()->localScale().x, 1.0f);
    EXPECT_EQ(controller->LastText(), Forty);
}

TEST_F(RewardControllerTest, ThePopupTextWaitsForThePopupBeforeItTypes) {
    LevelManager::Mode = Mode::Moves;
    Engine::GameObject* popup = Engine::GameObject::Create("Popup");
    Make(0, {"Nicely blended"});
    Challenge->transform()->SetParent(popup->transform(), false);
    popup->SetActive(false);
    LevelManager::LevelComplete.Raise(3);
    Frames(3 * Second);
    EXPECT_EQ(Challenge->text(), "");
    popup->SetActive(true);
    // 14 characters: 1.4 s from the popup opening (whole once 13.5 are due).
    const int frames = FramesUntilWhole(Challenge, "Nicely blended", 2 * Second);
    EXPECT_GE(frames, static_cast<int>(1.35f * Second) - 1);
    EXPECT_LE(frames, static_cast<int>(1.4f * Second) + 1);
}

TEST_F(RewardControllerTest, TheRelaxTextStaysUntilOneAndAHalfSecondsAfterItIsWhole) {
    LevelManager::Mode = Mode::Relax;
    Make(0, {Forty});
    LevelManager::LevelComplete.Raise(3);
    ASSERT_TRUE(Relax->gameObject()->activeSelf());
    // Typed by 4 s, then 1.5 s more.
    Frames(5 * Second + Second / 2 - 3);
    EXPECT_EQ(Relax->text(), Forty);
    EXPECT_TRUE(Relax->gameObject()->activeSelf()) << "a long praise is read before it goes";
    Frames(6);
    EXPECT_FALSE(Relax->gameObject()->activeSelf());
}

TEST_F(RewardControllerTest, TheSettingsSwitchConfettiAndTextOff) {
    LevelManager::Mode = Mode::Relax;
    auto settings = Varnet::Utils::Persistent::GameData();
    settings->ConfettiEnable = false;
    settings->RewardTextEnable = false;
    RewardController* controller = Make(4);
    LevelManager::LevelComplete.Raise(3);
    Frames(Second);
    EXPECT_EQ(ActiveCopies(controller), 0);
    EXPECT_FALSE(Relax->gameObject()->activeSelf());
    EXPECT_EQ(controller->LastText(), "");
}

TEST_F(RewardControllerTest, ReducedMotionHasNoConfettiAndFadesTheWholeTextInWithoutPunches) {
    Varnet::Save::MotionPreference::Write(true);
    LevelManager::Mode = Mode::Relax;
    RewardController* controller = Make(4, {Forty});
    LevelManager::LevelComplete.Raise(3);
    EXPECT_EQ(Relax->text(), Forty) << "no typing";
    float scaleOff = 0.0f;
    float alpha = Relax->color().a;
    EXPECT_LT(alpha, 0.01f);
    for (int f = 0; f < 5 * Second; ++f) {
        Frames(1);
        if (Relax->gameObject()->activeSelf()) alpha = Relax->color().a;
        scaleOff = std::max(scaleOff, std::fabs(Relax->transform()->localScale().x - 1.0f));
        EXPECT_EQ(ActiveCopies(controller), 0);
    }
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(scaleOff, 0.0f);
    // The same stay as a typed text: gone 1.5 s after the typing would have ended.
    Frames(Second / 2 + 2);
    EXPECT_FALSE(Relax->gameObject()->activeSelf());
}

} // namespace
