#include "gameplay/deck/TrayLayout.h"
#include "gameplay/deck/TrayScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Varnet::Gameplay::TrayLayout;
using Varnet::Gameplay::TrayScroll;

namespace {

// A row of slots written as a string: 'x' holds a piece, '.' is empty.
struct Row {
    std::vector<bool> Occupied;
    explicit Row(const char* pattern) {
        for (const char* c = pattern; *c != '\0'; ++c)
            Occupied.push_back(*c == 'x');
    }
    int Count() const { return static_cast<int>(Occupied.size()); }
    auto Predicate() const {
        return [this](int i) { return static_cast<bool>(Occupied[static_cast<std::size_t>(i)]); };
    }
};

} // namespace

TEST(TrayLayoutTest, TheNearestSlotIsTheFirstStrictlySmallestDistance) {
    struct Case {
        std::vector<float> Distances;
        int Expected;
    };
    const Case cases[] = {
        {{}, -1},                // no slots
        {{3.0f}, 0},             //
        {{2.0f, 0.5f, 1.0f}, 1}, // the nearest in the middle
        {{1.0f, 0.5f, 0.5f}, 1}, // an exact tie goes to the left one
        {{0.5f, 0.5f, 0.5f}, 0}, //
        {{4.0f, 3.0f, 2.0f}, 2}, // the last one
        {{0.0f, 0.0f, 1.0f}, 0}, // dead centre on two slots
        {{INFINITY, 2.0f}, 1},   // a missing slot never wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrayLayout::FirstSmallest(c.Distances), c.Expected)
            << ::testing::PrintToString(c.Distances);
}

TEST(TrayLayoutTest, TheRightEndOfTheRowIsTheFirstEmptySlotOrTheLastWhenFull) {
    struct Case {
        const char* Pattern;
        int Expected;
    };
    const Case cases[] = {
        {"", -1}, {".", 0}, {"x", 0}, {"...", 0}, {"xx.x.", 2}, {"xxxx", 3}, {".xxx", 0},
    };
    for (const Case& c : cases) {
        const Row row(c.Pattern);
        EXPECT_EQ(TrayLayout::FirstEmptyOrLast(row.Count(), row.Predicate()), c.Expected) << c.Pattern;
    }
}

TEST(TrayLayoutTest, AnInsertionPushesUpToTheFirstEmptySlotAtOrRightOfItAndIsRefusedWithoutOne) {
    struct Case {
        const char* Pattern;
        int Slot;
        int Expected;
    };
    const Case cases[] = {
        {"xx..", 2, 2},  // an empty slot takes the piece, nothing moves
        {"xxx.", 0, 3},  // three pieces each move one slot right
        {"x.xx.", 2, 4}, // the gap left of the insertion is not used
        {"xxxx", 1, -1}, // the pieces right of it would fall off the end
        {"..xx", 2, -1}, // an empty slot to the left does not help
        {"xx.", -1, -1}, {"xx.", 3, -1},
    };
    for (const Case& c : cases) {
        const Row row(c.Pattern);
        EXPECT_EQ(TrayLayout::PushEnd(row.Count(), c.Slot, row.Predicate()), c.Expected)
            << c.Pattern << " at " << c.Slot;
    }
}

TEST(TrayLayoutTest, OnlyAPieceWithAnEmptySlotOnItsLeftPassesLeft) {
    const Row row(".xx.x");
    const bool expected[] = {false, true, false, false, true};
    for (int i = 0; i < row.Count(); ++i)
        EXPECT_EQ(TrayLayout::PassesLeft(row.Count(), i, row.Predicate()), expected[i]) << i;
    EXPECT_FALSE(TrayLayout::PassesLeft(row.Count(), 5, row.Predicate()));
}

TEST(TrayLayoutTest, MetricsFollowTheVisibleScreen) {
    EXPECT_FLOAT_EQ(TrayLayout::WorldScreenWidth(5.0f, 1080, 1920), 5.625f);
    EXPECT_FLOAT_EQ(TrayLayout::WorldScreenWidth(5.0f, 1920, 1080), 10.0f / 1080.0f * 1920.0f);
    EXPECT_EQ(TrayLayout::WorldScreenWidth(5.0f, 1080, 0), 0.0f);
    // Phones keep the row nearer the centre; 9 units and wider start further out.
    EXPECT_FLOAT_EQ(TrayLayout::StartingPoint(5.625f), -2.2f);
    EXPECT_FLOAT_EQ(TrayLayout::StartingPoint(8.999f), -2.2f);
    EXPECT_FLOAT_EQ(TrayLayout::StartingPoint(9.0f), -4.0f);
    EXPECT_FLOAT_EQ(TrayLayout::Height(10.0f), 10.0f / 27.0f);
    EXPECT_FLOAT_EQ(TrayLayout::PieceSize(10.0f), 10.0f / 23.0f);
    EXPECT_FLOAT_EQ(TrayLayout::PieceSize(10.0f, 5.625f), 10.0f / 23.0f);
    EXPECT_FLOAT_EQ(TrayLayout::PieceSize(10.0f, 10.0f), 10.0f / 23.0f) << "a square view is not landscape";
    EXPECT_FLOAT_EQ(TrayLayout::PieceSize(10.0f, 17.78f), 10.0f / 18.0f);
    // From -4 with slots 2 x 0.5 apart: -4 .. 4 holds nine centres; a tenth would be cut.
    EXPECT_EQ(TrayLayout::WholeSlots(-4.0f, 0.5f), 9);
    EXPECT_EQ(TrayLayout::WholeSlots(-4.0f, 0.55f), 8);
    EXPECT_EQ(TrayLayout::WholeSlots(-2.2f, 0.0f), 0);
    EXPECT_FLOAT_EQ(TrayLayout::SlotX(-2.2f, 0.5f, 0), -2.2f);
    EXPECT_FLOAT_EQ(TrayLayout::SlotX(-2.2f, 0.5f, 3), 0.8f);
}

TEST(TrayScrollTest, ADragKeepsThePointWherePickedUnderThePointer) {
    TrayScroll scroll;
    scroll.BeginDrag(1.0f, -0.5f);
    EXPECT_TRUE(scroll.DeckInput);
    EXPECT_FLOAT_EQ(scroll.DragOffset(1.0f), -0.5f);
    EXPECT_FLOAT_EQ(scroll.DragOffset(-0.25f), -1.75f); // the strip moves as far as the pointer
    // Handing over a gesture while a drag runs keeps the first pick point.
    scroll.GiveControl(3.0f, 7.0f);
    EXPECT_FLOAT_EQ(scroll.DragOffset(1.0f), -0.5f);

    TrayScroll handed;
    handed.GiveControl(2.0f, -1.0f);
    EXPECT_TRUE(handed.DeckInput);
    EXPECT_FLOAT_EQ(handed.DragOffset(2.5f), -0.5f);
}

TEST(TrayScrollTest, ReleasingWithoutMotionOrWithoutADragStartsNoFling) {
    TrayScroll scroll;
    scroll.EndDrag(40.0f, 1.0f / 60.0f); // no drag running
    EXPECT_FALSE(scroll.Flinging());
    scroll.BeginDrag(0.0f, 0.0f);
    scroll.EndDrag(0.0f, 1.0f / 60.0f);
    EXPECT_FALSE(scroll.DeckInput);
    EXPECT_FALSE(scroll.Flinging());
    scroll.BeginDrag(0.0f, 0.0f);
    scroll.CancelDrag();
    EXPECT_FALSE(scroll.DeckInput);
    EXPECT_FALSE(scroll.Flinging());
}

// A fling starts at delta x dt x 3, keeps its direction, slows every frame and is over within
// one second whatever the frame rate.
TEST(TrayScrollTest, AFlingDecaysAndLastsAtMostASecond) {
    struct Case {
        float DeltaPixels;
        float FrameTime;
    };
    const Case cases[] = {
        {-48.0f, 1.0f / 60.0f}, {30.0f, 1.0f / 60.0f}, {-90.0f, 1.0f / 30.0f}, {12.0f, 0.1f}};
    for (const Case& c : cases) {
        TrayScroll scroll;
        scroll.BeginDrag(0.0f, 0.0f);
        scroll.EndDrag(c.DeltaPixels, c.FrameTime);
        ASSERT_TRUE(scroll.Flinging());
        EXPECT_FLOAT_EQ(scroll.ScrollVelocity.x, c.DeltaPixels * c.FrameTime * 3.0f);
        EXPECT_FLOAT_EQ(scroll.ScrollSpeed, std::fabs(scroll.ScrollVelocity.x));

        float offset = 0.0f;
        float lastStep = INFINITY;
        float elapsed = 0.0f;
        while (scroll.Flinging() && elapsed < 2.0f) {
            const float before = offset;
            offset = scroll.Fling(offset, c.FrameTime);
            elapsed += c.FrameTime;
            const float step = offset - before;
            EXPECT_GT(step * c.DeltaPixels, 0.0f) << "moves with the finger";
            EXPECT_LT(std::fabs(step), lastStep) << "slows down";
            lastStep = std::fabs(step);
        }
        EXPECT_FALSE(scroll.Flinging());
        EXPECT_LE(elapsed, 1.0f + c.FrameTime * 0.5f) << c.DeltaPixels << " at " << c.FrameTime;
        EXPECT_EQ(scroll.Fling(offset, c.FrameTime), offset) << "a dead fling moves nothing";
    }
}

TEST(TrayScrollTest, SnapBackEasesPastTheFirstSlotBackToZero) {
    float offset = 1.5f;
    // First empty slot far right of the marker: only the start rule acts.
    const float next = TrayScroll::SnapBack(offset, 1.0f / 60.0f, 10.0f, 2.2f);
    EXPECT_FLOAT_EQ(next, 1.5f - 1.5f * 0.05f);
    for (int i = 0; i < 600; ++i)
        offset = TrayScroll::SnapBack(offset, 1.0f / 60.0f, 10.0f, 2.2f);
    EXPECT_NEAR(offset, 0.0f, 1e-4f);
    // A long frame moves it all the way at once.
    EXPECT_EQ(TrayScroll::SnapBack(1.5f, 0.5f, 10.0f, 2.2f), 0.0f);
}

TEST(TrayScrollTest, SnapBackPutsTheFirstEmptySlotOnTheRightMarker) {
    // The first empty slot rests at x 6; the marker is at 2.2, so the strip belongs at -3.8.
    const float rest = 6.0f, marker = 2.2f;
    float offset = -5.0f; // scrolled too far: the slot is at 1.0
    for (int i = 0; i < 600; ++i)
        offset = TrayScroll::SnapBack(offset, 1.0f / 60.0f, rest, marker);
    EXPECT_NEAR(offset, marker - rest, 1e-4f);
    EXPECT_NEAR(rest + offset, marker, 1e-4f);
    // Inside the bounds nothing moves.
    EXPECT_EQ(TrayScroll::SnapBack(-2.0f, 1.0f / 60.0f, rest, marker), -2.0f);
    EXPECT_EQ(TrayScroll::SnapBack(0.0f, 1.0f / 60.0f, rest, marker), 0.0f);
}

TEST(TrayScrollTest, ARowTooShortToReachTheMarkerRestsAtZero) {
    // Two pieces: the first empty slot rests at -0.5, left of the marker at any offset <= 0.
    const float rest = -0.5f, marker = 2.2f;
    for (float start : {-1.0f, 0.0f, 0.8f}) {
        float offset = start;
        for (int i = 0; i < 600; ++i)
            offset = TrayScroll::SnapBack(offset, 1.0f / 60.0f, rest, marker);
        EXPECT_NEAR(offset, 0.0f, 1e-4f) << start;
    }
    EXPECT_EQ(TrayScroll::SnapBack(0.0f, 1.0f / 60.0f, rest, marker), 0.0f);
}

TEST(TrayScrollTest, AHeldArrowStepsInsideTheBoundsAndAsksToCancelOutsideThem) {
    const float dt = 1.0f / 60.0f, stepSize = 5.0f * dt;
    struct Case {
        const char* Name;
        float Offset, Direction, Limit;
        float ExpectedOffset;
        bool Cancel;
    };
    const Case cases[] = {
        {"inside, to the left", -1.0f, -1.0f, 4.0f, -1.0f - stepSize, false},
        {"inside, to the right", -1.0f, 1.0f, 4.0f, -1.0f + stepSize, false},
        {"at the start, to the right", 0.0f, 1.0f, 4.0f, stepSize, true},
        {"at the start, to the left", 0.0f, -1.0f, 4.0f, -stepSize, false},
        {"beyond the end, one more step", -4.05f, -1.0f, 4.0f, -4.05f - stepSize, true},
        {"just inside the end", -4.0f + stepSize * 0.5f, -1.0f, 4.0f, -4.0f - stepSize * 0.5f, true},
        {"far past the start", 5.0f, -1.0f, 4.0f, 5.0f, true},
        {"past the start, within the limit", 0.5f, -1.0f, 4.0f, 0.5f - stepSize, true},
        {"a row shorter than the limit", 0.0f, -1.0f, -1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        const TrayScroll::ButtonStep step = TrayScroll::Move(c.Offset, c.Direction, dt, c.Limit);
        EXPECT_NEAR(step.Offset, c.ExpectedOffset, 1e-6f) << c.Name;
        EXPECT_EQ(step.Cancel, c.Cancel) << c.Name;
    }
}
