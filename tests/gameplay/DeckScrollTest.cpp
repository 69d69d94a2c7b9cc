#include "DeckFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DeckTests;
using Engine::Input;
using Engine::Vector2;

namespace {

enum class Pointer { Touch, Mouse };

class DeckScrollTest : public DeckFixture {
public:
    void Use(Pointer pointer) {
        Engine::Application::SetPlatform(pointer == Pointer::Touch ? Engine::RuntimePlatform::Phone
                                                                   : Engine::RuntimePlatform::Desktop);
        _Pointer = pointer;
    }
    void Down(Vector2 screen) {
        if (_Pointer == Pointer::Touch)
            Input::InjectTouchDown(screen);
        else
            Input::InjectMouseDown(0, screen);
        Frames(1);
    }
    void MoveTo(Vector2 screen) {
        if (_Pointer == Pointer::Touch)
            Input::InjectTouchMove(screen);
        else
            Input::InjectMouseMove(screen);
        Frames(1);
    }
    void Up(Vector2 screen) {
        if (_Pointer == Pointer::Touch)
            Input::InjectTouchUp(screen);
        else
            Input::InjectMouseUp(0, screen);
        Frames(1);
    }

    // A point of the tray between two empty slots, clear of any piece.
    Vector2 EmptyTrayPoint() const {
        const float x = (Slot(4)->transform()->position().x + Slot(5)->transform()->position().x) * 0.5f;
        return ToScreen({x, 0.0f, 0.0f});
    }

private:
    Pointer _Pointer = Pointer::Touch;
};

} // namespace

TEST_F(DeckScrollTest, DraggingTheTrayMovesTheStripAsFarAsTheFingerInWorldUnits) {
    for (Pointer pointer : {Pointer::Touch, Pointer::Mouse}) {
        SCOPED_TRACE(pointer == Pointer::Touch ? "touch" : "mouse");
        TheDeck->DestroyHolders();
        Pieces.clear();
        Use(pointer);
        StartLevel(8);
        Fill("AB......");
        SetOffset(0.0f);
        const Vector2 start = EmptyTrayPoint();
        Down(start);
        EXPECT_TRUE(TheDeck->Scroll.DeckInput);
        EXPECT_EQ(Offset(), 0.0f);
        const float steps[] = {-40.0f, -100.0f, -250.0f, -130.0f};
        for (float dx : steps) {
            MoveTo(start + Vector2(dx, 7.0f));
            EXPECT_NEAR(Offset(), dx / PixelsPerUnit, 1e-4f) << dx;
        }
        Up(start + Vector2(-130.0f, 7.0f));
        EXPECT_FALSE(TheDeck->Scroll.DeckInput);
    }
}

TEST_F(DeckScrollTest, ReleasingAMovingFingerFlingsTheStripForAtMostASecond) {
    StartLevel(20);
    Fill("ABCDEFGHIJKLMNOP....");
    const Vector2 start = ToScreen(
        {(Slot(1)->transform()->position().x + Slot(2)->transform()->position().x) * 0.5f, 0.0f, 0.0f});
    // Start between two pieces so the drag is the tray's.
    Down(start);
    ASSERT_TRUE(TheDeck->Scroll.DeckInput);
    MoveTo(start + Vector2(-60.0f, 0.0f));
    Input::InjectTouchUp(start + Vector2(-96.0f, 0.0f)); // 36 px in the last frame
    Frames(1);
    EXPECT_NEAR(TheDeck->Scroll.ScrollSpeed, 36.0f * Dt * 3.0f, 1e-5f);
    EXPECT_NEAR(TheDeck->Scroll.ScrollVelocity.x, -36.0f * Dt * 3.0f * (1.0f - Dt), 1e-5f)
        << "one frame of decay";
    // The lift itself does not drag; the fling's first step already runs in its frame.
    float previous = Offset();
    EXPECT_NEAR(previous, -60.0f / PixelsPerUnit - 36.0f * Dt * 3.0f * (3.0f * Dt), 1e-5f);
    int frames = 1;
    while (TheDeck->Scroll.Flinging() && frames < 200) {
        Frames(1);
        ++frames;
        EXPECT_LT(Offset(), previous);
        previous = Offset();
    }
    EXPECT_LE(frames, 60) << "over within one second at 60 frames a second";
    Frames(30);
    EXPECT_EQ(Offset(), previous) << "long row, in bounds: nothing pulls it back";
}

TEST_F(DeckScrollTest, TheMouseDragsWithoutAFling) {
    Use(Pointer::Mouse);
    StartLevel(20);
    Fill("ABCDEFGHIJKLMNOP....");
    const Vector2 start = EmptyTrayPoint();
    Down(start);
    MoveTo(start + Vector2(-60.0f, 0.0f));
    Input::InjectMouseUp(0, start + Vector2(-96.0f, 0.0f));
    Frames(1);
    EXPECT_FALSE(TheDeck->Scroll.DeckInput);
    EXPECT_FALSE(TheDeck->Scroll.Flinging());
    EXPECT_NEAR(Offset(), -60.0f / PixelsPerUnit, 1e-4f);
}

TEST_F(DeckScrollTest, TheStripSpringsBackToTheFirstSlotAndToTheRightMarker) {
    StartLevel(8);
    Fill("ABCDEF..");
    // The first empty slot rests right of the marker: the strip may show the whole row.
    const float marker = TheDeck->MostRightHolderPosition.x;
    EXPECT_FLOAT_EQ(marker, 2.2f) << "without a marker the row ends at the mirror of its start";
    ASSERT_GT(Slot(6)->transform()->position().x, marker);

    SetOffset(1.0f); // dragged right past the first slot
    Frames(1);
    EXPECT_NEAR(Offset(), 1.0f - 1.0f * 3.0f * Dt, 1e-5f);
    Frames(300);
    EXPECT_NEAR(Offset(), 0.0f, 1e-4f);

    SetOffset(-3.0f); // dragged left until the end of the pieces passed the marker
    Frames(300);
    EXPECT_NEAR(Slot(6)->transform()->position().x, marker, 1e-3f);

    // Once the last pieces leave, the shorter row springs back to the start, not to the marker.
    for (char c : std::string("CDEF"))
        PieceNamed(c)->OnSelect(100);
    Frames(300);
    EXPECT_NEAR(Offset(), 0.0f, 1e-4f);
    EXPECT_EQ(Row(), "AB......");
}

TEST_F(DeckScrollTest, AStillFingerOnATrayPieceIsTheSelectorsAndAHandedOverGestureScrolls) {
    StartLevel(12);
    Fill("ABCDEFGHIJ..");
    // A piece drawn above the others would make the tray win our probe over them.
    PieceNamed('B')->MainSprite->SetSortingOrder(130);
    Frames(15); // the pieces have settled into their slots
    const Vector2 onA = ToScreen(Slot(0)->transform()->position());
    Down(onA);
    EXPECT_FALSE(TheDeck->Scroll.DeckInput) << "a press on a piece starts no tray drag";
    MoveTo(onA + Vector2(-30.0f, 0.0f));
    EXPECT_EQ(Offset(), 0.0f);

    // The selector decides the motion is sideways and hands the gesture over.
    TheDeck->GiveControl(onA + Vector2(-30.0f, 0.0f));
    EXPECT_TRUE(TheDeck->Scroll.DeckInput);
    MoveTo(onA + Vector2(-30.0f - 192.0f, 0.0f));
    EXPECT_NEAR(Offset(), -1.0f, 1e-4f);

    // While a piece is being dragged the strip stays put under the finger.
    PieceNamed('J')->OnSelect(100);
    TheDeck->Selecter->SelectedPiece = PieceNamed('J');
    MoveTo(onA + Vector2(-30.0f - 384.0f, 0.0f));
    EXPECT_NEAR(Offset(), -1.0f, 1e-4f);
    Up(onA + Vector2(-30.0f - 384.0f, 0.0f));
    EXPECT_FALSE(TheDeck->Scroll.DeckInput);
}

TEST_F(DeckScrollTest, ATouchCancelledByTheSystemEndsTheDragWithoutAFling) {
    StartLevel(20);
    Fill("ABCDEFGHIJKLMNOP....");
    const Vector2 start = ToScreen(
        {(Slot(1)->transform()->position().x + Slot(2)->transform()->position().x) * 0.5f, 0.0f, 0.0f});
    Down(start);
    MoveTo(start + Vector2(-50.0f, 0.0f));
    Input::InjectTouchCancel();
    Frames(1);
    EXPECT_FALSE(TheDeck->Scroll.DeckInput);
    EXPECT_FALSE(TheDeck->Scroll.Flinging());
    const float left = Offset();
    // The next finger, on the board, does not drag the tray.
    const Vector2 onBoard = ToScreen({0.0f, 3.0f, 0.0f});
    Down(onBoard);
    MoveTo(onBoard + Vector2(-200.0f, 0.0f));
    Up(onBoard + Vector2(-200.0f, 0.0f));
    EXPECT_EQ(Offset(), left);
}

TEST_F(DeckScrollTest, ALockedTrayIgnoresTheFingerAndDoesNotSpringBack) {
    StartLevel(8);
    Fill("AB......");
    SetOffset(0.5f);
    TheDeck->SetLock(true);
    Down(EmptyTrayPoint());
    MoveTo(EmptyTrayPoint() + Vector2(-100.0f, 0.0f));
    Frames(20);
    EXPECT_FALSE(TheDeck->Scroll.DeckInput);
    EXPECT_EQ(Offset(), 0.5f);
    TheDeck->SetLock(false);
    Frames(300);
    EXPECT_NEAR(Offset(), 0.0f, 1e-4f);
}
