/*
 * Drives a Slider through its setters and through injected touches, then checks the value, the
 * change reports and the geometry of the fill and handle. The fixture wires one slider to both
 * rects and logs each reported value in Changes. The track is 1000 units wide and starts at x 40,
 * so a value v in the default 0..1 range sits at x = 40 + 1000 × v.
 */
#include "platform/ui/Slider.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 1000-wide slider across the screen's centre (x 40..1040) with a fill and a handle.
class SliderTest : public UiTests::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* track = MakeImage("Slider", nullptr, {0.5f, 0.5f}, {1000, 60});
        S = track->gameObject()->AddComponent<Slider>();
        Fill = MakeImage("Fill", track->transform(), {0, 0}, {0, 0})->rectTransform();
        Fill->SetStretch();
        Handle = MakeImage("Handle", track->transform(), {0, 0}, {60, 60})->rectTransform();
        // The anchors span the track's full height but have no width, so the size delta alone
        // makes the handle 60 wide and the slider only has to move the anchors' x.
        Handle->SetAnchors({0, 0}, {0, 1});
        Handle->SetSizeDelta({60, 0});
        S->SetFillRect(Fill);
        S->SetHandleRect(Handle);
        // The listener is added last, so nothing reported while the rects are being wired can end
        // up in Changes.
        S->onValueChanged.AddListener([this](float v) { Changes.push_back(v); });
    }
    Slider* S = nullptr;
    RectTransform* Fill = nullptr;
    RectTransform* Handle = nullptr;
    std::vector<float> Changes;
};

// The steps share one slider and run in order, so each starts from the value and range the
// previous one left. The expected changes are the whole log so far, which also catches a report
// that should not have been made.
TEST_F(SliderTest, SettingTheValueClampsRoundsAndReportsOnlyRealChanges) {
    struct Step {
        const char* what;
        std::function<void(Slider&)> act;
        float value;
        std::vector<float> changes;
    };
    const Step steps[] = {
        {"inside the range", [](Slider& s) { s.SetValue(0.25f); }, 0.25f, {0.25f}},
        {"same value again", [](Slider& s) { s.SetValue(0.25f); }, 0.25f, {0.25f}},
        {"above the max", [](Slider& s) { s.SetValue(7.0f); }, 1.0f, {0.25f, 1.0f}},
        {"above again: no change", [](Slider& s) { s.SetValue(3.0f); }, 1.0f, {0.25f, 1.0f}},
        {"below the min", [](Slider& s) { s.SetValue(-1.0f); }, 0.0f, {0.25f, 1.0f, 0.0f}},
        {"wider range keeps it", [](Slider& s) { s.SetMaxValue(10.0f); }, 0.0f, {0.25f, 1.0f, 0.0f}},
        {"whole numbers, half to even down",
         [](Slider& s) {
             // The maximum is already 10 from the step before, so 2.5 is rounded to 2 rather than
             // clamped.
             s.SetWholeNumbers(true);
             s.SetValue(2.5f);
         },
         2.0f,
         {0.25f, 1.0f, 0.0f, 2.0f}},
        {"whole numbers, half to even up",
         [](Slider& s) { s.SetValue(3.5f); },
         4.0f,
         {0.25f, 1.0f, 0.0f, 2.0f, 4.0f}},
        {"a raised min re-clamps",
         [](Slider& s) { s.SetMinValue(5.0f); },
         5.0f,
         {0.25f, 1.0f, 0.0f, 2.0f, 4.0f, 5.0f}},
        {"a lowered max re-clamps",
         [](Slider& s) {
             // The minimum drops first, which leaves 5 inside 0..10 and reports nothing. Lowering
             // the maximum to 3 then clamps the value and reports once.
             s.SetMinValue(0);
             s.SetMaxValue(3);
         },
         3.0f,
         {0.25f, 1.0f, 0.0f, 2.0f, 4.0f, 5.0f, 3.0f}},
        {"without notify",
         [](Slider& s) { s.SetValueWithoutNotify(1.0f); },
         1.0f,
         {0.25f, 1.0f, 0.0f, 2.0f, 4.0f, 5.0f, 3.0f}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*S);
        EXPECT_FLOAT_EQ(S->value(), step.value);
        EXPECT_EQ(Changes, step.changes);
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    S->SetValue(0.3f);
    // The anchors change within SetValue itself; the canvas rects are read only after a frame.
    EXPECT_NEAR(Fill->anchorMax().x, 0.3f, 1e-6);
    EXPECT_NEAR(Handle->anchorMin().x, 0.3f, 1e-6);
    Frames(1);
    EXPECT_NEAR(Fill->canvasRect().xMax(), 40 + 300, 1e-3);
    EXPECT_NEAR(Handle->canvasRect().center().x, 40 + 300, 1e-3);

    // A filled image shows the value as its fill amount instead.
    Image* fillImage = Fill->GetComponent<Image>();
    ASSERT_NE(fillImage, nullptr);
    fillImage->SetType(Image::Type::Filled);
    S->SetValue(0.8f);
    EXPECT_NEAR(fillImage->fillAmount(), 0.8f, 1e-6);
}

TEST_F(SliderTest, PressingAndDraggingMoveTheValueWithThePointer) {
    Frames(1);
    // 250 units into the track is 0.25. The press lands well clear of the handle at x 40, so
    // pressing the track alone moves the value.
    Input::InjectTouchDown({40 + 250, 960});
    Frames(1);
    EXPECT_NEAR(S->value(), 0.25f, 1e-4);
    Input::InjectTouchMove({40 + 253, 960}); // no threshold for sliders
    Frames(1);
    EXPECT_NEAR(S->value(), 0.253f, 1e-4);
    // Past the track's end at 1040 the drag is still followed, and the value clamps to 1.
    Input::InjectTouchMove({2000, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(S->value(), 1.0f);
    Input::InjectTouchUp({2000, 960});
    Frames(1);
    S->SetInteractable(false);
    // On an interactable slider this tap would set 0.5.
    Tap({40 + 500, 960});
    EXPECT_FLOAT_EQ(S->value(), 1.0f);
}

} // namespace
