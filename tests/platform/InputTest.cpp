/*
 * Drives the static Input class directly, with no runtime or scene. The Inject calls only queue
 * events; BeginFrame turns them into the state that the getters report until the next BeginFrame.
 * The tests therefore alternate between injecting, beginning a frame and checking.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
class InputTest : public ::testing::Test {
protected:
    // Input keeps its state in statics, so a touch or button left by one test would show up in the
    // next.
    void SetUp() override { Input::Reset(); }
};
} // namespace

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEndedAndIsThenGone) {
    Input::InjectTouchDown({100, 200});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::InjectTouchMove({110, 195});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last frame's position: 110 - 100 = 10 and 195 - 200 = -5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
    // A frame without new events turns the touch stationary and zeroes its delta.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // A lifted touch can still be read for one frame as Ended and is dropped by the BeginFrame
    // after it.
    Input::InjectTouchUp({110, 195});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapInjectedWithinOneFrameIsStillSeenAsBeganThenEnded) {
    // Both events arrive before any frame begins. The release has to wait for the second
    // BeginFrame, or a quick tap would never be seen as pressed.
    Input::InjectTouchDown({5, 5});
    Input::InjectTouchUp({5, 5});
    Input::InjectMouseDown(0, {5, 5});
    Input::InjectMouseUp(0, {5, 5});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, WheelNotchesOfOneFrameAddUpAndLastThatFrame) {
    Input::InjectMouseWheel({0, 1});
    Input::InjectMouseWheel({0, 2});
    Input::InjectMouseWheel({-1, 0});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0)) << "nothing before the frame samples it";
    Input::BeginFrame();
    // Notches add up per axis: 1 + 2 = 3 on y and -1 on x.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(-1, 3));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, MouseAxesAndButtonsAndBackKeyLastOneFrame) {
    Input::InjectMouseDown(0, {10, 10});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectMouseMove({30, 0});
    Input::InjectBackKey();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The axes report a tenth of the motion in pixels: 30 - 10 = 20 gives 2, and 0 - 10 = -10
    // gives -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_TRUE(Input::GetBackKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // Only the motion is per frame; the position stays where the last move left it.
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 0));
}
