// The backdrop colour: one palette entry per group of levels from the seeded generator, the
// cross-fade to it when a level starts, the dark grey of the solved-picture preview, and what an
// empty palette falls back to.

#include "effects/BackgroundController.h"
#include "effects/BackgroundData.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Varnet::Effects::BackgroundController;
using Varnet::Effects::BackgroundData;

// Drives a BackgroundController attached to the main camera and reads the result back from the
// camera's background colour. SetUp gives the tests an eight-colour palette and a one-second fade;
// a test then raises LevelStart or swaps the palette and steps frames. ColorForLevel supplies the
// expected colours, so the tests don't depend on which entry a group draws. Same compares each
// channel to within 1e-4, since faded colours are floats that may miss their target by a rounding
// error. The final test needs no scene and checks the JSON reader alone.
bool Same(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// Red climbs and blue falls by 0.1 per entry, so Same can tell any two entries apart; entry 3 is
// {0.3, 0.5, 0.7, 1}. Channels stay within 0 to 1 for up to eleven entries. A count of 0 gives an
// empty palette, not a null pointer.
std::shared_ptr<const BackgroundData> Palette(std::size_t count) {
    BackgroundData data;
    for (std::size_t k = 0; k < count; ++k)
        data.Colors.push_back(
            {0.1f * static_cast<float>(k), 0.5f, 1.0f - 0.1f * static_cast<float>(k), 1.0f});
    return std::make_shared<const BackgroundData>(data);
}

class BackgroundControllerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        Camera = cameraObject->AddComponent<Engine::Camera>();
        // Wired before it wakes, as the scene does.
        cameraObject->SetActive(false);
        Controller = cameraObject->AddComponent<BackgroundController>();
        Controller->BackgroundData = Palette(8);
        // The frame counts in the tests rest on this value: at 60 frames a second the fade takes
        // 60 frames.
        Controller->CrossFadeTime = 1.0f;
        cameraObject->SetActive(true);
    }

    // Both point at components of the object made in SetUp; the tests borrow them and never delete
    // them.
    Engine::Camera* Camera = nullptr;
    BackgroundController* Controller = nullptr;
};

// A group is named by the largest multiple of the class size that isn't above the level: with size
// 5, level 14 gives 14 / 5 = 2, then 2 * 5 = 10. Group 0 is one level short, because levels count
// from 1.
TEST_F(BackgroundControllerTest, GroupsLevelsByClassSize) {
    struct Case {
        int Size, Level, Group;
    };
    // The pairs 4 and 5, and 9 and 10, pin both edges of a group, where an off-by-one would show.
    for (const Case& c : std::vector<Case>{{5, 1, 0},
                                           {5, 4, 0},
                                           {5, 5, 5},
                                           {5, 7, 5},
                                           {5, 9, 5},
                                           {5, 10, 10},
                                           {5, 14, 10},
                                           {3, 7, 6},
                                           {1, 7, 7},
                                           {0, 7, 7}}) { // a size of 0 counts as 1: no division by zero
        Controller->LevelClassSize = c.Size;
        EXPECT_EQ(Controller->GetLevelGroup(c.Level), c.Group) << "size " << c.Size << ", level " << c.Level;
    }
}

// Relies on the controller's default LevelClassSize putting levels 5, 7 and 9 into one group.
TEST_F(BackgroundControllerTest, LevelsOfOneGroupShareTheirColourAndTheChoiceRepeats) {
    EXPECT_TRUE(Same(Controller->ColorForLevel(7), Controller->ColorForLevel(9)));
    EXPECT_TRUE(Same(Controller->ColorForLevel(5), Controller->ColorForLevel(9)));
    // Whatever was drawn in between, a group gives the same entry again.
    const Color first = Controller->ColorForLevel(12);
    // The result is dropped on purpose: this draw for another group would shift the next one if
    // the choice hung on a generator running on between calls.
    Controller->ColorForLevel(3);
    EXPECT_TRUE(Same(Controller->ColorForLevel(12), first));
}

TEST_F(BackgroundControllerTest, TheShippedPaletteGivesLevelsOneSixAndElevenDifferentColours) {
    std::string error;
    nlohmann::json document;
    ASSERT_TRUE(Engine::Resources::ReadJsonFile(std::string(PRISMORY_SOURCE_DIR) +
                                                    "/assets/Scriptable Objects/Background Data.json",
                                                document, error))
        << error;
    auto palette = BackgroundData::FromJson(document, error);
    ASSERT_TRUE(palette) << error;
    // Three different colours need at least three entries, so a shorter palette stops the test
    // here with a clearer failure.
    ASSERT_GE(palette->Colors.size(), 3u);
    Controller->BackgroundData = std::make_shared<const BackgroundData>(*palette);
    const Color one = Controller->ColorForLevel(1), six = Controller->ColorForLevel(6),
                eleven = Controller->ColorForLevel(11);
    // All three pairs are compared, because one differing from six and six from eleven would still
    // allow one to equal eleven.
    EXPECT_FALSE(Same(one, six));
    EXPECT_FALSE(Same(six, eleven));
    EXPECT_FALSE(Same(one, eleven));
}

TEST_F(BackgroundControllerTest, ALevelStartCrossFadesAndThePerFrameStepLetsItFinish) {
    Frames(2);
    const Color from = Camera->backgroundColor();
    const Color to = Controller->ColorForLevel(15);
    // With equal colours the two checks at mid-fade could not both hold, so the test stops here
    // and names the cause.
    ASSERT_FALSE(Same(from, to)) << "pick a level of another colour for this test";
    Varnet::Gameplay::LevelManager::LevelStart.Raise(15);
    Frames(30); // half of the 1 s cross-fade
    const Color mid = Camera->backgroundColor();
    EXPECT_FALSE(Same(mid, from)) << "the per-frame step held the old colour";
    EXPECT_FALSE(Same(mid, to)) << "the fade was cut short";
    // The palette's reds span at most 0.7, so one frame of a 60-frame fade moves red by at most
    // about 0.012; 0.03 allows for roughly two frames of slip.
    EXPECT_NEAR(mid.r, (from.r + to.r) / 2.0f, 0.03f);
    // 30 + 40 = 70 frames, ten more than the fade needs.
    Frames(40);
    EXPECT_TRUE(Same(Camera->backgroundColor(), to));
    EXPECT_TRUE(Same(Controller->PreviousColor, to));
}

TEST_F(BackgroundControllerTest, TheHintPreviewDarkensAtOnceAndTheLevelColourReturnsAtOnce) {
    Varnet::Gameplay::LevelManager::LevelStart.Raise(6);
    // Longer than the 60-frame fade, so the colour saved next is the settled one and not a blend.
    Frames(90);
    const Color level = Camera->backgroundColor();
    auto* preview = Engine::GameObject::Create("Hint")->AddComponent<Varnet::Gameplay::PreviewHint>();
    preview->PreviewingHint = true;
    // A single frame is what proves "at once": a fade would be only a sixtieth of the way by now.
    Frames(1);
    EXPECT_TRUE(Same(Camera->backgroundColor(), BackgroundController::PreviewColor));
    preview->PreviewingHint = false;
    Frames(1);
    EXPECT_TRUE(Same(Camera->backgroundColor(), level));
}

TEST_F(BackgroundControllerTest, BeforeAnyLevelTheBackdropAlreadyShowsTheNewestLevelsColour) {
    Frames(1);
    EXPECT_TRUE(Same(Camera->backgroundColor(), Controller->ColorForLevel(1)));
    EXPECT_EQ(Camera->backgroundColor().a, 1.0f);
}

TEST_F(BackgroundControllerTest, AnEmptyPaletteShowsThePlainBackdropAndSaysSoOnce) {
    // Replaced after the controller woke with eight colours, so the empty list has to be noticed
    // at a level start or in a later frame.
    Controller->BackgroundData = Palette(0);
    Varnet::Gameplay::LevelManager::LevelStart.Raise(3);
    Varnet::Gameplay::LevelManager::LevelStart.Raise(8);
    Frames(90);
    EXPECT_TRUE(Same(Camera->backgroundColor(), BackgroundData::Fallback));
    // Lines are counted, not just searched for, so a message repeated by the second level start or
    // by any of the 90 frames fails the test.
    int lines = 0;
    for (const std::string& line : Logs)
        if (line.find("holds no colours") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(BackgroundDataTest, ReadsColoursAndRefusesWhatIsNotOne) {
    struct Case {
        const char* Json;
        std::size_t Colours; // 99: refused
    };
    // Alpha may be left out, and an empty list is accepted. Refused are a missing channel, a value
    // above 1, text for a number, an entry that isn't an object, a list that isn't an array, and a
    // document without the key.
    for (const Case& c : std::vector<Case>{
             {R"({"Colors": []})", 0},
             {R"({"Colors": [{"r": 0.1, "g": 0.2, "b": 0.3}]})", 1},
             {R"({"Colors": [{"r": 0.1, "g": 0.2, "b": 0.3, "a": 0.5}, {"r": 1, "g": 1, "b": 1}]})", 2},
             {R"({"Colors": [{"r": 0.1, "g": 0.2}]})", 99},
             {R"({"Colors": [{"r": 1.5, "g": 0.2, "b": 0.3}]})", 99},
             {R"({"Colors": [{"r": "red", "g": 0.2, "b": 0.3}]})", 99},
             {R"({"Colors": [0.5]})", 99},
             {R"({"Colors": {"r": 1}})", 99},
             {R"({})", 99},
             {R"([])", 99},
         }) {
        // Fresh for each row, so a message left by an earlier refusal can't satisfy the check for
        // a later one.
        std::string error;
        auto data = BackgroundData::FromJson(nlohmann::json::parse(c.Json), error);
        if (c.Colours == 99) {
            EXPECT_FALSE(data) << c.Json;
            EXPECT_FALSE(error.empty()) << c.Json;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the result.
            ASSERT_TRUE(data) << c.Json << ": " << error;
            EXPECT_EQ(data->Colors.size(), c.Colours) << c.Json;
        }
    }
}

} // namespace
