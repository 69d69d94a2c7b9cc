/*
 * Runs UI tweens over stepped frames and compares widget state with the tween's own clock midway,
 * then with the exact end values. Each test steps more frames than its tween needs, so the final
 * checks see a finished tween. Typing is compared on every frame, and destroyed or null widgets
 * are covered last.
 */
#include "platform/ui/UiTweens.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class UiTweensTest : public UiTests::UiFixture {};

TEST_F(UiTweensTest, FadesMoveAlphaOnlyAndEndExactly) {
    Image* image = MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    Tween a = UiTweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    UiTweens::Fade(group, 0.5f, 0.5f).SetEase(Ease::Linear);
    Frames(30);
    // The fade is linear from 1 to 0 over one second, so alpha must be one minus the elapsed time,
    // whatever the exact frame count.
    EXPECT_NEAR(image->color().a, 1.0f - a.Elapsed(), 1e-4);
    EXPECT_NEAR(image->color().r, 0.2f, 1e-6);
    Frames(31);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    // The shorter group fade ended long before this and must still hold its target.
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(UiTweensTest, ColourAndAnchoredPositionTweensReachTheirEnds) {
    Image* image = MakeImage("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
    UiTweens::ColorTo(image, Color(1, 0, 0, 0.5f), 0.25f);
    UiTweens::AnchorPos(image->rectTransform(), {100, -50}, 0.25f);
    Frames(20);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image->rectTransform()->anchoredPosition(), Vector2(100, -50));
    // Anchored at the middle of a 1080-wide canvas, the centre is 540 + 100.
    EXPECT_NEAR(image->rectTransform()->canvasRect().center().x, 640, 1e-3);
    UiTweens::AnchorPosY(image->rectTransform(), 0, 0.25f);
    Frames(20);
    // Only y may change; x keeps the 100 left by the earlier tween.
    EXPECT_EQ(image->rectTransform()->anchoredPosition(), Vector2(100, 0));
}

TEST_F(UiTweensTest, ATransformTweenAndTheRectAgree) {
    RectTransform* rt = MakeRect("Box", nullptr, {0, 0}, {100, 100}, {200, 300});
    // The target is relative to the current local position, so the test needs no knowledge of that
    // origin: 60 more must show up as 200 + 60 in anchored terms.
    Tweens::LocalMoveX(rt->transform(), rt->transform()->localPosition().x + 60, 0.2f);
    Frames(20);
    EXPECT_NEAR(rt->anchoredPosition().x, 260, 1e-3);
    Frames(1); // the layout pass keeps the moved place
    EXPECT_NEAR(rt->canvasRect().center().x, 260, 1e-3);
}

TEST_F(UiTweensTest, TypingShowsWholeTagsFrameByFrame) {
    RectTransform* rt = MakeRect("Line", nullptr, {0.5f, 0.5f}, {800, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("old");
    const std::string full = "Tap <color=#FF8800>two</color> <b>pieces</b>";
    const int length = RichText::VisibleLength(full);
    Tween t = UiTweens::TypeText(text, full, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(text->text(), "old") << "nothing changes before the tween's first update";
    for (int frame = 1; frame <= 61; ++frame) {
        Frames(1);
        // A finished tween is no longer active, so its progress is taken as 1 instead of being
        // read from the handle.
        float progress = t.IsActive() ? t.Elapsed() : 1.0f;
        int shown = RichText::VisibleCountAt(length, progress);
        EXPECT_EQ(text->text(), RichText::VisiblePrefix(full, shown)) << "frame " << frame;
        // Never a half tag drawn as text: the shown string is a prefix of the full one's letters.
        std::string letters = RichText::StripTags(text->text());
        EXPECT_EQ(letters, RichText::StripTags(full).substr(0, letters.size())) << "frame " << frame;
    }
    EXPECT_EQ(text->text(), full);
}

TEST_F(UiTweensTest, ADestroyedWidgetEndsItsTweenQuietly) {
    Image* image = MakeImage("Gone", nullptr, {0.5f, 0.5f}, {100, 100});
    bool completed = false;
    UiTweens::Fade(image, 0.0f, 0.5f).OnComplete([&] { completed = true; });
    Frames(5);
    Object::Destroy(image->gameObject());
    // Runs well past the half second the fade would have taken, so a late completion would be
    // caught.
    Frames(60);
    EXPECT_FALSE(completed);
    // The cast selects the Graphic overload, since Fade also accepts a CanvasGroup; a null widget
    // must give an inactive tween and a log entry.
    EXPECT_FALSE(UiTweens::Fade(static_cast<Graphic*>(nullptr), 0, 1).IsActive());
    EXPECT_TRUE(Logged("no widget"));
}

} // namespace
