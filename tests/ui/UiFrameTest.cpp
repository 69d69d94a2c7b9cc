/*
 * Checks the canvas at three points of a running engine: the frame handed to the backend, the
 * pipeline's overlay count across a runtime swap, and the JSON scene dump. Widgets are built
 * through the fixture's helpers and a frame is stepped before results are read.
 */
#include "platform/backends/null/NullBackend.h"
#include "platform/core/SceneDump.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class UiFrameTest : public UiTests::UiFixture {};

TEST_F(UiFrameTest, TheCanvasIsDrawnAfterTheWorldInTheRenderedFrame) {
    NullBackend backend(*Rt);
    MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
    Frames(1);
    const DrawList& frame = backend.LastFrame();
    // This has to be an ASSERT, as back() on an empty list is undefined. The last quad is the one
    // drawn last, hence on top.
    ASSERT_FALSE(frame.Quads().empty());
    EXPECT_STREQ(frame.Quads().back().source, "Panel");
}

TEST_F(UiFrameTest, ANewRuntimeStartsWithAFreshUi) {
    MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
    Frames(1);
    // Calling the hooks by hand swaps runtimes mid-test; the SetUp leaves a live one for the
    // TearDown that gtest runs afterwards.
    TearDown();
    SetUp();
    std::size_t overlays = RenderPipeline::OverlayCount();
    MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
    Frames(1);
    EXPECT_EQ(RenderPipeline::OverlayCount(), overlays) << "one overlay per runtime, the old one gone";
}

TEST_F(UiFrameTest, TheSceneDumpDescribesTheWidgets) {
    Image* b = MakeImage("Play", nullptr, {0.5f, 0.5f}, {300, 120});
    b->gameObject()->AddComponent<Button>()->SetInteractable(false);
    RectTransform* label = MakeRect("Label", b->transform(), {0.5f, 0.5f}, {300, 120});
    label->gameObject()->AddComponent<Text>()->SetText("<b>Play</b>");
    Image* t = MakeImage("Sound", nullptr, {0.5f, 0.2f}, {100, 100});
    t->gameObject()->AddComponent<Toggle>()->SetIsOn(true);
    Image* s = MakeImage("Volume", nullptr, {0.5f, 0.8f}, {400, 40});
    s->gameObject()->AddComponent<Slider>()->SetValue(0.75f);
    Frames(1);
    nlohmann::json dump = SceneDump::Build(Rt->scene());
    // An unknown name yields a null json, on which contains() is false, so the ASSERT below fails
    // cleanly.
    auto find = [&](const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return o;
        return nlohmann::json();
    };
    nlohmann::json play = find("Play");
    ASSERT_TRUE(play.contains("screenRect"));
    // The screen is 1080 wide: centre 540 minus half of 300 puts the left edge at 390.
    EXPECT_FLOAT_EQ(play["screenRect"][0].get<float>(), 390);
    EXPECT_FLOAT_EQ(play["screenRect"][2].get<float>(), 300);
    EXPECT_EQ(play["interactable"], false);
    EXPECT_EQ(find("Label")["text"], "<b>Play</b>");
    EXPECT_EQ(find("Sound")["isOn"], true);
    EXPECT_FLOAT_EQ(find("Volume")["value"].get<float>(), 0.75f);
}

} // namespace
