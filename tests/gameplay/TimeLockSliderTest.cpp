/*
 * Checks the slider that shows progress towards a mode's lock, as a bar and a text such as "2 /
 * 4". The fixture loads a small scene with the save data and a wired slider, then sets the
 * unlocked level counts. Tests drive it by raising ModeButtonClicked or LevelCompleted or by
 * calling SetText, and read the slider and the text back.
 */
#include "gameplay/modes/TimeLockSlider.h"

#include "gameplay/level/LevelManager.h"
#include "gameplay/level/LevelSelectionEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <limits>

using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::LevelSelectionEvents;
using Varnet::Gameplay::TimeLockSlider;

namespace {

class TimeLockSliderTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Testing::GameSceneFixture::PrepareProcess(7);
        Rt->LoadScene("Lock slider test", [] {
            Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
            Engine::GameObject* go = Engine::GameObject::Create("Time Lock Slider");
            // As long as the object is inactive the component is not enabled, so it starts with
            // its slider and text in place.
            go->SetActive(false);
            auto* lock = go->AddComponent<TimeLockSlider>();
            lock->Slider = go->AddComponent<Engine::Slider>();
            Engine::GameObject* text = Engine::GameObject::Create("Text");
            text->AddComponent<Engine::Text>();
            lock->Text = text;
            go->SetActive(true);
        });
        Lock = Engine::FindObjectOfType<TimeLockSlider>();
        // The progress shown is one less than these counts: 3 reads as 2 in "time" mode, and 8
        // reads as 7 in "moves" mode.
        Data().LevelsUnlocked = 3;
        Data().LevelsUnlockedChallenge = 8;
    }
    void TearDown() override {
        Rt.reset();
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }
    static Varnet::Save::PlayerData& Data() { return Varnet::Utils::Persistent::Game()->Data; }
    std::string Shown() const { return Lock->Text->GetComponent<Engine::Text>()->text(); }

    TimeLockSlider* Lock = nullptr;
};

} // namespace

TEST_F(TimeLockSliderTest, EachModeCountsTheLevelsItsLockAsksFor) {
    LevelSelectionEvents::ModeButtonClicked.Raise("time");
    EXPECT_EQ(Lock->ModeButtonClicked, "time");
    EXPECT_EQ(Lock->Slider->maxValue(), 4.0f);
    EXPECT_EQ(Lock->Slider->value(), 2.0f);
    EXPECT_EQ(Shown(), "2 / 4");
    LevelSelectionEvents::ModeButtonClicked.Raise("moves");
    EXPECT_EQ(Shown(), "7 / 10");
}

TEST_F(TimeLockSliderTest, ACompletedLevelUpdatesTheBar) {
    // No mode was clicked before, so the mode comes from the event itself: 4 unlocked gives 3.
    Data().LevelsUnlocked = 4;
    LevelManager::LevelCompleted.Raise("time");
    EXPECT_EQ(Shown(), "3 / 4");
}

TEST_F(TimeLockSliderTest, AnOpenLockShowsItsFullBar) {
    // The progress would be 39. The text follows the slider's clamped value, so it reads 4 and not
    // "39 / 4".
    Data().LevelsUnlocked = 40;
    Lock->SetText("time");
    EXPECT_EQ(Shown(), "4 / 4") << "the slider holds its value inside its range";
}

TEST_F(TimeLockSliderTest, AnotherModeLeavesTheBarAsItWas) {
    Lock->SetText("moves");
    // The mode name is stored, but the slider and text keep what "moves" left there.
    Lock->SetText("relax");
    EXPECT_EQ(Lock->ModeButtonClicked, "relax");
    EXPECT_EQ(Shown(), "7 / 10");
}

TEST_F(TimeLockSliderTest, ACriterionIsTruncatedAndAnUnusableOneReplaced) {
    // Truncation makes 5.9 a 5, where rounding would give 6.
    Varnet::Utils::Persistent::GameData()->TimeModeLevelLockCriteria = 5.9f;
    Lock->SetText("time");
    EXPECT_EQ(Shown(), "2 / 5");
    // NaN has no integer value, so the limit falls back to 4 and the log names the field.
    Varnet::Utils::Persistent::GameData()->TimeModeLevelLockCriteria =
        std::numeric_limits<float>::quiet_NaN();
    Lock->SetText("time");
    EXPECT_EQ(Shown(), "2 / 4");
    EXPECT_TRUE(Logged("TimeModeLevelLockCriteria"));
}

TEST(TimeLockSliderFormatTest, NumbersReadAsTheyAre) {
    EXPECT_EQ(TimeLockSlider::FormatNumber(4.0f), "4");
    EXPECT_EQ(TimeLockSlider::FormatNumber(0.0f), "0");
    EXPECT_EQ(TimeLockSlider::FormatNumber(-1.0f), "-1");
    EXPECT_EQ(TimeLockSlider::FormatNumber(4.5f), "4.5");
}
