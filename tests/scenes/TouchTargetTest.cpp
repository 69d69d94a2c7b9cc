// Every control a player can touch, on every screen and popup, is at least 48 dp (144 px of the
// 1080-wide reference canvas) in both directions. Each screen and popup is opened as the screens
// sheet opens it (a first launch with --show), then the scene dump's rectangles of the live,
// interactable widgets are measured in canvas units.

#include "platform/core/Scene.h"
#include "platform/core/SceneDump.h"
#include "support/GameSceneFixture.h"
#include "ui/ScreenNames.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Varnet::UserInterface::ScreenName;
using Varnet::UserInterface::ScreenNames;
using Varnet::UserInterface::UIManager;

constexpr float MinimumTarget = 144.0f;

struct Target {
    std::string Path;
    float Width, Height; // canvas units
};

// The live, interactable widgets of a dump: an active object with a selectable that takes taps and
// a rectangle with an area (a control collapsed to nothing cannot be touched).
std::vector<Target> TouchTargets(const nlohmann::json& dump) {
    float scale = 1.0f;
    for (const auto& entry : dump["objects"])
        if (entry.contains("scaleFactor")) scale = entry["scaleFactor"].get<float>();
    std::vector<Target> targets;
    for (const auto& entry : dump["objects"]) {
        if (!entry.value("activeInHierarchy", false) || !entry.value("interactable", false)) continue;
        if (!entry.contains("screenRect")) continue;
        const float width = entry["screenRect"][2].get<float>() / scale;
        const float height = entry["screenRect"][3].get<float>() / scale;
        if (width <= 0.5f || height <= 0.5f) continue;
        targets.push_back({entry["path"].get<std::string>(), width, height});
    }
    return targets;
}

struct Case {
    ScreenName Name;
    int Width, Height;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = ScreenNames::Format(info.param.Name) + "_" + std::to_string(info.param.Width);
    for (char& c : name)
        if (c == ':') c = '_';
    return name;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}})
        for (const ScreenName& name : ScreenNames::All())
            cases.push_back({name, w, h});
    return cases;
}

class TouchTargetTest : public Testing::GameSceneFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(TouchTargetTest, EveryLiveControlIsAtLeast144CanvasPixelsBothWays) {
    const Case& c = GetParam();
    PrepareProcess(7, c.Width, c.Height);
    UIManager::ShowAtLaunch = c.Name;
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Frames(4 * 60);
    const std::vector<Target> targets = TouchTargets(Engine::SceneDump::Build(*Engine::Scene::Active()));
    EXPECT_FALSE(targets.empty()) << "nothing to touch at all";
    for (const Target& t : targets) {
        EXPECT_GE(t.Width, MinimumTarget) << t.Path << " is " << t.Width << " x " << t.Height;
        EXPECT_GE(t.Height, MinimumTarget) << t.Path << " is " << t.Width << " x " << t.Height;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetTest, ::testing::ValuesIn(AllCases()), CaseName);

// The walk itself, on a hand-made dump: what counts as a control and how it is measured.
TEST(TouchTargetWalk, CountsOnlyLiveInteractableWidgetsWithAnAreaInCanvasUnits) {
    const nlohmann::json dump = nlohmann::json::parse(R"({"objects": [
        {"path": "Canvas", "activeInHierarchy": true, "scaleFactor": 0.5},
        {"path": "Canvas/Big", "activeInHierarchy": true, "interactable": true, "screenRect": [0, 0, 80, 72]},
        {"path": "Canvas/Off", "activeInHierarchy": false, "interactable": true, "screenRect": [0, 0, 10, 10]},
        {"path": "Canvas/Locked", "activeInHierarchy": true, "interactable": false, "screenRect": [0, 0, 10, 10]},
        {"path": "Canvas/Collapsed", "activeInHierarchy": true, "interactable": true, "screenRect": [5, 5, 0, 0]},
        {"path": "Canvas/Label", "activeInHierarchy": true, "screenRect": [0, 0, 10, 10]}]})");
    const std::vector<Target> targets = TouchTargets(dump);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].Path, "Canvas/Big");
    EXPECT_FLOAT_EQ(targets[0].Width, 160.0f);
    EXPECT_FLOAT_EQ(targets[0].Height, 144.0f);
}

} // namespace
