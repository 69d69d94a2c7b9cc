// A widget collapsed to scale 0 (the way the screens hide a close control or a backdrop while
// keeping it active) covers nothing, so it takes no touch anywhere.

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class CollapsedWidgetTest : public UiTests::UiFixture {};

TEST_F(CollapsedWidgetTest, AWidgetAtScaleZeroTakesNoTouch) {
    Image* backdrop = MakeImage("Backdrop", nullptr, {0.5f, 0.5f}, {1080, 1920});
    Image* button = MakeImage("Close", nullptr, {1.0f, 1.0f}, {144, 144}, {-96, -96});
    int clicks = 0;
    button->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const Vector2 points[] = {{540, 960}, {20, 20}, {100, 300}, {1060, 1900}, {984, 1824}};

    for (Image* collapsed : {backdrop, button})
        collapsed->transform()->SetLocalScale(Vector3::Zero());
    for (Vector2 p : points)
        EXPECT_EQ(UiSystem::Raycast(p), nullptr) << p.x << ", " << p.y;
    for (Vector2 p : points)
        Tap(p);
    EXPECT_EQ(clicks, 0);

    // Back at full size each takes its own touches again.
    for (Image* shown : {backdrop, button})
        shown->transform()->SetLocalScale(Vector3::One());
    EXPECT_EQ(UiSystem::Raycast({540, 960}), backdrop);
    const Vector2 centre = button->rectTransform()->screenRect().center();
    EXPECT_EQ(UiSystem::Raycast(centre), button);
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // A parent collapsed on one axis collapses its children with it.
    backdrop->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(UiSystem::Raycast({540, 960}), nullptr);
}

} // namespace
