// The test-build aids: the frame-rate label and the level label, in the real game scene and on
// their own.

#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "utils/Debugger.h"
#include "utils/FpsCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Varnet::Utils::Debugger;
using Varnet::Utils::FpsCounter;

TEST(FpsCounterRateTest, TruncatesOneOverTheFrameTime) {
    struct Case {
        float Seconds;
        int Fps;
    };
    for (const Case& c : std::vector<Case>{{0.016f, 62},
                                           {0.02f, 50},
                                           {1.0f / 60.0f, 60},
                                           {1.0f / 30.0f, 30},
                                           {0.0175f, 57},
                                           {1.0f, 1},
                                           {2.5f, 0},
                                           {0.0f, 0},
                                           {-0.01f, 0}})
        EXPECT_EQ(FpsCounter::FpsOf(c.Seconds), c.Fps) << c.Seconds;
}

class DiagnosticsTest : public Testing::EngineFixture {
public:
    // The object stays inactive while it is put together, so the authored text and the Testing
    // override are in place before activation lets the counter start. The flag is captured by
    // value, because the counter goes on asking after this function has returned.
    FpsCounter* MakeCounter(bool testing) {
        Engine::GameObject* object = Engine::GameObject::Create("FPS");
        object->SetActive(false);
        auto* text = object->AddComponent<Engine::Text>();
        text->SetText("FPS: --");
        auto* counter = object->AddComponent<FpsCounter>();
        counter->Testing = [testing] { return testing; };
        object->SetActive(true);
        return counter;
    }
};

TEST_F(DiagnosticsTest, WithTestingOffTheFrameLabelKeepsItsAuthoredText) {
    FpsCounter* counter = MakeCounter(false);
    Frames(3 * 60);
    EXPECT_EQ(counter->Text->text(), "FPS: --");
    EXPECT_EQ(counter->Fps, 0);
}

TEST_F(DiagnosticsTest, WithTestingOnTheFrameLabelShowsTheRateOncePerRefresh) {
    FpsCounter* counter = MakeCounter(true);
    Frames(2);
    EXPECT_EQ(counter->Text->text(), "FPS: 60"); // the virtual clock runs exactly 60 frames a second
    // The rate is a constant 60, so a rewrite would look the same as no rewrite. Foreign text in
    // the label makes the next write visible.
    counter->Text->SetText("scribbled");
    Frames(30); // half the refresh time: nothing rewritten yet
    EXPECT_EQ(counter->Text->text(), "scribbled");
    // With the 30 frames before, 70 have passed, which is beyond the refresh time of about 60.
    Frames(40);
    EXPECT_EQ(counter->Text->text(), "FPS: 60");
}

TEST_F(DiagnosticsTest, TheLevelLabelNamesTheLevelAndItsColourPattern) {
    EXPECT_EQ(Debugger::Format(12, "Dusk"), "Level: 12, Color: Dusk");
    Engine::GameObject* object = Engine::GameObject::Create("Level Label");
    auto* text = object->AddComponent<Engine::Text>();
    object->AddComponent<Debugger>();
    // Show is static and is given no label, so a Debugger component has to exist before the call.
    Debugger::Show(3, "Sea Glass");
    EXPECT_EQ(text->text(), "Level: 3, Color: Sea Glass");
}

class DiagnosticsSceneTest : public Testing::GameSceneFixture {};

TEST_F(DiagnosticsSceneTest, ATestBuildShowsBothLabelsOverTheLevelPlayed) {
    for (bool testing : {false, true}) {
        // The second launch would open the main menu; both play the newest level.
        Varnet::UserInterface::UIManager::LaunchRequest = Varnet::UserInterface::LaunchLevel{};
        LoadGame();
        // Switched as the remote configuration does, once the scene runs (a scene load reads the
        // settings asset afresh).
        Varnet::Utils::Persistent::GameData()->Testing = testing;
        Frames(4 * 60);
        // Passing true makes the search include inactive objects. With testing off both labels are
        // inactive, and a plain search would return null.
        const auto* fps = Engine::FindObjectOfType<FpsCounter>(true);
        const auto* level = Engine::FindObjectOfType<Debugger>(true);
        ASSERT_NE(fps, nullptr);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(fps->gameObject()->activeInHierarchy(), testing);
        EXPECT_EQ(level->gameObject()->activeInHierarchy(), testing);
        // A board in the scene shows that a level was opened and not the main menu, in both
        // passes.
        const auto* board = Engine::FindObjectOfType<Varnet::Gameplay::Board>();
        ASSERT_NE(board, nullptr);
        if (testing) {
            EXPECT_EQ(fps->Text->text(), "FPS: 60");
            // A test build opens every level, so the first launch plays the last one.
            const auto* manager = Engine::FindObjectOfType<Varnet::Gameplay::LevelManager>();
            // CurrentLevel counts from zero and indexes the list directly, while the label shows
            // it plus one: index 0 reads "Level: 1".
            const auto& played = manager->Levels()[static_cast<std::size_t>(manager->CurrentLevel)];
            EXPECT_EQ(level->Feedback->text(), "Level: " + std::to_string(manager->CurrentLevel + 1) +
                                                   ", Color: " + played->ColorPatternName);
        } else {
            EXPECT_EQ(fps->Text->text(), "FPS: --");
            EXPECT_EQ(level->Feedback->text(), "Level: -, Color: -");
        }
        // The second pass needs a launch of its own, so the runtime is replaced and the process
        // prepared again. The new runtime is built before the assignment destroys the old one.
        Rt = std::make_unique<Engine::Runtime>();
        PrepareProcess(7);
    }
}

} // namespace
