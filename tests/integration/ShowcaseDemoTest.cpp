// The showcase demo script run by the real binary, headless, on the scene picked with --scene.

#include "platform/TempFolder.h"
#include "platform/render/Texture.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

using EngineTests::TempFolder;
using Testing::GameRun;

namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The dumped object whose path ends with `suffix`; null json when there is none.
nlohmann::json Object(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& o : dump.value("objects", nlohmann::json::array())) {
        std::string path = o.value("path", "");
        if (path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return o;
    }
    return nullptr;
}

const std::string Script = std::string(PRISMORY_SOURCE_DIR) + "/tests/data/showcase-demo.txt";

} // namespace

TEST(ShowcaseDemo, TheScriptTapsTheButtonDragsTheSliderAndScrollsTheList) {
    TempFolder dir("showcase-demo");
    GameRun run = Testing::RunGame(dir,
                                   "--scene Showcase --seed 7 --now 2026-12-22T09:30:00 --script '" + Script +
                                       "' --screenshot '" + (dir / "out.png") + "'",
                                   true);
    ASSERT_EQ(run.exitCode, 0) << run.output();
    EXPECT_NE(run.output().find("Scene Showcase built"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("script: showcase demo done"), std::string::npos) << run.output();
    for (const char* shot : {"showcase-start.png", "showcase-pressed.png", "showcase-tapped.png",
                             "showcase-scrolled.png", "out.png"}) {
        auto png = Engine::Texture::LoadPng(dir / shot);
        ASSERT_NE(png, nullptr) << shot;
        EXPECT_EQ(png->width(), 1080) << shot;
        EXPECT_EQ(png->height(), 1920) << shot;
    }

    nlohmann::json start = ReadJson(dir / "showcase-start.json");
    nlohmann::json end = ReadJson(dir / "showcase-end.json");
    ASSERT_FALSE(start.is_discarded());
    ASSERT_FALSE(end.is_discarded());
    EXPECT_EQ(end.value("scene", ""), "Showcase");

    // Two taps, counted on the button's own label.
    ASSERT_TRUE(Object(start, "Tap Button/Label").is_object()) << start.dump(1);
    EXPECT_EQ(Object(start, "Tap Button/Label").value("text", ""), "Tap me");
    EXPECT_EQ(Object(end, "Tap Button/Label").value("text", ""), "Taps: 2");

    // The handle dragged from 40% to about 88%, and its label following the value.
    nlohmann::json sliderStart = Object(start, "Warmth/Slider"), sliderEnd = Object(end, "Warmth/Slider");
    ASSERT_TRUE(sliderStart.contains("value")) << sliderStart.dump();
    ASSERT_TRUE(sliderEnd.contains("value")) << sliderEnd.dump();
    float before = sliderStart["value"].get<float>(), after = sliderEnd["value"].get<float>();
    EXPECT_NEAR(before, 0.4f, 1e-4);
    EXPECT_NEAR(after, (880.0f - 554.0f) / 372.0f, 0.02f) << "the value under the pointer's last position";
    EXPECT_EQ(Object(start, "Warmth/Value").value("text", ""), "40%");
    EXPECT_EQ(Object(end, "Warmth/Value").value("text", ""),
              std::to_string(static_cast<int>(std::lround(after * 100.0f))) + "%");

    // The flick moved the rows up (screen y grows upwards) by more than the finger travelled:
    // the list kept gliding after the release, and stayed within its ends. Tops are compared,
    // as the start dump comes before the first layout has sized the content.
    nlohmann::json contentStart = Object(start, "List View/Content"),
                   contentEnd = Object(end, "List View/Content");
    ASSERT_TRUE(contentStart.contains("screenRect")) << contentStart.dump();
    ASSERT_TRUE(contentEnd.contains("screenRect")) << contentEnd.dump();
    auto top = [](const nlohmann::json& o) {
        return o["screenRect"][1].get<float>() + o["screenRect"][3].get<float>();
    };
    float moved = top(contentEnd) - top(contentStart);
    EXPECT_GT(moved, 280.0f);
    nlohmann::json view = Object(end, "Well/List View");
    ASSERT_TRUE(view.contains("screenRect"));
    EXPECT_LE(moved, contentEnd["screenRect"][3].get<float>() - view["screenRect"][3].get<float>() + 0.5f);
}

TEST(ShowcaseDemo, SceneOptionMistakesExitWithTwoBeforeAnythingRuns) {
    TempFolder dir("showcase-scene");
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--scene Nowhere", "no scene named 'Nowhere'"},
        {"--scene", "--scene needs a scene name"},
        {"--scene ''", "--scene needs a scene name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = Testing::RunGame(dir, c.args, true);
        EXPECT_EQ(run.exitCode, 2) << run.output();
        EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
        EXPECT_EQ(run.output().find("Quit after"), std::string::npos) << "the game must not have run";
    }
}

TEST(ShowcaseDemo, TheUsageNamesTheSceneOption) {
    TempFolder dir("showcase-help");
    GameRun run = Testing::RunGame(dir, "--help", true);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output().find("--scene NAME"), std::string::npos) << run.output();
}
