/*
 * Checks the pointer that merges touch and mouse into one gesture with a phase, a device, a
 * position and a motion. Tests inject raw events, call Input::BeginFrame to turn them into the
 * frame's state, and then read Pointer. A table plays whole gestures frame by frame, two tests
 * follow the motion, and the rest cover the injector that sends presses as touch, mouse or both.
 */
#include "platform/input/Pointer.h"

#include "platform/input/Input.h"
#include "platform/input/PointerInjector.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace Engine;

namespace {

class PointerTest : public ::testing::Test {
protected:
    // Input is static and shared by all tests, so a finger or button left down by one would start
    // the next in the middle of a gesture.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// What the pointer reads after one frame of raw events.
struct Frame {
    // Runs before the frame begins; the phase and device that follow are what Pointer must report
    // after it.
    std::function<void()> Inject;
    PointerPhase Phase;
    PointerDevice Device;
};

// The frames run in order on the same input state, so each expectation depends on the ones before
// it. The name serves both as the test's name and as its printed form.
struct GestureCase {
    const char* Name;
    std::vector<Frame> Frames;
};

void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.Name;
}

// Takes the input resets from the fixture and the table row from the parameter interface.
class PointerGestureTest : public PointerTest, public ::testing::WithParamInterface<GestureCase> {};

void Nothing() {}
void TouchDown() {
    Input::InjectTouchDown({100, 100});
}
void TouchMove() {
    Input::InjectTouchMove({120, 100});
}
void TouchUp() {
    // Lifts where TouchMove left the finger. In gestures without a move the lift itself brings a
    // motion of 20 to the right, which the table does not look at.
    Input::InjectTouchUp({120, 100});
}
void MouseDown() {
    Input::InjectMouseDown(0, {100, 100});
}
void MouseUp() {
    Input::InjectMouseUp(0, {100, 100});
}
void BothDown() {
    // The two presses reach the same frame, touch first, as one press seen by both devices.
    TouchDown();
    MouseDown();
}
void BothUp() {
    TouchUp();
    MouseUp();
}

using P = PointerPhase;
using D = PointerDevice;

// Each row lists the frames of one gesture. In "AButtonLeftDownAfterATouchStartsNothing" both
// devices go down and the finger owns the gesture. Its lift gives Released, and the next frame
// reads None although the mouse button is still held, because the button was not pressed anew.
const GestureCase Gestures[] = {
    {"TouchPressHoldLift",
     {{TouchDown, P::Pressed, D::Touch},
      {TouchMove, P::Held, D::Touch},
      {Nothing, P::Held, D::Touch},
      {TouchUp, P::Released, D::Touch},
      {Nothing, P::None, D::None}}},
    {"MousePressHoldLift",
     {{MouseDown, P::Pressed, D::Mouse},
      {Nothing, P::Held, D::Mouse},
      {MouseUp, P::Released, D::Mouse},
      {Nothing, P::None, D::None}}},
    // A phone's touch also drives the mouse: the gesture is the finger's.
    {"BothAtOnceIsATouch",
     {{BothDown, P::Pressed, D::Touch},
      {Nothing, P::Held, D::Touch},
      {BothUp, P::Released, D::Touch},
      {Nothing, P::None, D::None}}},
    // The other device pressing meanwhile neither steals nor ends the gesture.
    {"AMousePressDuringATouchIsIgnored",
     {{TouchDown, P::Pressed, D::Touch},
      {MouseDown, P::Held, D::Touch},
      {MouseUp, P::Held, D::Touch},
      {TouchUp, P::Released, D::Touch}}},
    {"ATouchDuringAMouseDragIsIgnored",
     {{MouseDown, P::Pressed, D::Mouse},
      {TouchDown, P::Held, D::Mouse},
      {TouchUp, P::Held, D::Mouse},
      {MouseUp, P::Released, D::Mouse}}},
    // A button still down from a gesture the finger owned drives nothing once the finger lifts.
    {"AButtonLeftDownAfterATouchStartsNothing",
     {{BothDown, P::Pressed, D::Touch},
      {TouchUp, P::Released, D::Touch},
      {Nothing, P::None, D::None},
      {MouseUp, P::None, D::None}}},
    {"ACanceledTouchEndsTheGesture",
     {{TouchDown, P::Pressed, D::Touch},
      {[] { Input::InjectTouchCancel(); }, P::Canceled, D::Touch},
      {Nothing, P::None, D::None}}},
    // A tap within one frame is still a press, then a lift.
    {"ATapInOneFrame",
     {{[] {
           // Both events arrive before a single BeginFrame. The press is reported first and the
           // lift is kept for the next frame, where nothing new is injected; otherwise the game
           // would miss one of the two.
           TouchDown();
           TouchUp();
       },
       P::Pressed, D::Touch},
      {Nothing, P::Released, D::Touch},
      {Nothing, P::None, D::None}}},
};

TEST_P(PointerGestureTest, FollowsTheDeviceThatPressed) {
    int frame = 0;
    for (const Frame& f : GetParam().Frames) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        // Events have to be injected before BeginFrame, which makes them visible to the readings
        // below.
        f.Inject();
        Input::BeginFrame();
        EXPECT_EQ(Pointer::phase(), f.Phase);
        EXPECT_EQ(Pointer::device(), f.Device);
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, PointerGestureTest, ::testing::ValuesIn(Gestures),
                         [](const ::testing::TestParamInfo<GestureCase>& p) {
                             return std::string(p.param.Name);
                         });

TEST_F(PointerTest, ATouchReportsItsOwnMotionAndOnlyMovesOnFramesItMoved) {
    Input::InjectTouchDown({100, 100});
    Input::BeginFrame();
    Input::InjectTouchMove({130, 90});
    Input::BeginFrame();
    // The motion is the new position minus the last frame's: (130, 90) less (100, 100) gives (30,
    // -10).
    EXPECT_EQ(Pointer::position(), Vector2(130, 90));
    EXPECT_EQ(Pointer::delta(), Vector2(30, -10));
    EXPECT_TRUE(Pointer::moved());
    // A frame without events must clear the motion, although the finger is still down and its
    // position stays.
    Input::BeginFrame();
    EXPECT_EQ(Pointer::delta(), Vector2(0, 0));
    EXPECT_FALSE(Pointer::moved());
    // The lift carries the last frame's motion, which a fling needs.
    Input::InjectTouchUp({150, 90});
    // The finger goes from (130, 90) to (150, 90) in the lift itself, without a separate move
    // event.
    Input::BeginFrame();
    EXPECT_EQ(Pointer::phase(), PointerPhase::Released);
    EXPECT_EQ(Pointer::delta(), Vector2(20, 0));
}

TEST_F(PointerTest, AMouseDragReportsTheMouseMotion) {
    Input::InjectMouseDown(0, {10, 10});
    Input::BeginFrame();
    Input::InjectMouseMove({16, 40});
    Input::BeginFrame();
    EXPECT_EQ(Pointer::phase(), PointerPhase::Held);
    EXPECT_EQ(Pointer::position(), Vector2(16, 40));
    // From (10, 10) to (16, 40), counted from where the button went down.
    EXPECT_EQ(Pointer::delta(), Vector2(6, 30));
    EXPECT_TRUE(Pointer::moved());
}

// The injector a script or the autoplayer presses through: each mode reaches the game as the
// device it names.
struct ModeCase {
    // The mode under test, followed by what the frame after the press must show: the number of
    // touches, the state of the left button and the device Pointer names.
    InputMode Mode;
    int Touches;
    bool Button;
    PointerDevice Device;
};

class PointerInjectorTest : public PointerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PointerInjectorTest, SendsTheGestureAsItsDevice) {
    PointerInjector injector(GetParam().Mode);
    injector.Press({50, 60});
    Input::BeginFrame();
    // The raw input is checked as well as the pointer. In mode Both a touch and a button are down
    // together, yet Pointer names the touch.
    EXPECT_EQ(Input::touchCount(), GetParam().Touches);
    EXPECT_EQ(Input::GetMouseButton(0), GetParam().Button);
    EXPECT_EQ(Pointer::device(), GetParam().Device);
    injector.MoveTo({70, 60});
    Input::BeginFrame();
    EXPECT_EQ(Pointer::position(), Vector2(70, 60));
    injector.Release();
    injector.Release(); // a second lift sends nothing
    Input::BeginFrame();
    EXPECT_EQ(Pointer::phase(), PointerPhase::Released);
    // Released lasts one frame. After it both devices must be up, which matters most in mode Both,
    // where the lift has to reach the button as well as the finger.
    Input::BeginFrame();
    EXPECT_EQ(Pointer::phase(), PointerPhase::None);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PointerInjectorTest,
                         ::testing::Values(ModeCase{InputMode::Both, 1, true, PointerDevice::Touch},
                                           ModeCase{InputMode::Touch, 1, false, PointerDevice::Touch},
                                           ModeCase{InputMode::Mouse, 0, true, PointerDevice::Mouse}),
                         [](const ::testing::TestParamInfo<ModeCase>& p) {
                             // The mode's own name becomes the test's name, so ModeName must give
                             // text that GoogleTest accepts there.
                             return PointerInjector::ModeName(p.param.Mode);
                         });

TEST(PointerInjectorModes, ParseTheThreeNamesAndNothingElse) {
    for (InputMode mode : {InputMode::Both, InputMode::Touch, InputMode::Mouse}) {
        // Starts at a value other than the expected one, so a parser that returned true without
        // writing its result would be caught.
        InputMode parsed = mode == InputMode::Both ? InputMode::Mouse : InputMode::Both;
        ASSERT_TRUE(PointerInjector::TryParseMode(PointerInjector::ModeName(mode), parsed));
        EXPECT_EQ(parsed, mode);
    }
    InputMode untouched = InputMode::Mouse;
    // Matching is exact: a capital letter or a trailing space is enough to be refused, as is an
    // empty text.
    for (const char* bad : {"", "Touch", "pen", "touch "}) {
        EXPECT_FALSE(PointerInjector::TryParseMode(bad, untouched)) << bad;
        // A failed parse must leave the caller's value as it was.
        EXPECT_EQ(untouched, InputMode::Mouse);
    }
}

} // namespace
