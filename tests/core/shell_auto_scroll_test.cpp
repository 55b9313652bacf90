#include "core/shell_auto_scroll.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using bw::AutoScrollDirection;
using bw::AutoScroller;
using bw::ScrollStep;

constexpr int kW = 612, kH = 369;

TEST(AutoScrollDirection, MarginsAre26AtTheSidesAnd20AtTopAndBottom) {
    struct Case {
        int x, y;
        ScrollStep step;
    } const cases[] = {
        {300, 180, {0, 0}},                                // the middle
        {25, 180, {-1, 0}},                                // last pixel of the left margin
        {26, 180, {0, 0}},                                 // first pixel past it
        {kW - 26, 180, {1, 0}},                            // first pixel of the right margin
        {kW - 27, 180, {0, 0}},   {300, 19, {0, -1}},      // top margin
        {300, 20, {0, 0}},        {300, kH - 20, {0, 1}},  // bottom margin
        {300, kH - 21, {0, 0}},   {0, 0, {-1, -1}},        // a corner scrolls both ways
        {kW - 1, kH - 1, {1, 1}}, {-5, 180, {-1, 0}},      // just outside still counts as the edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoScrollDirection(c.x, c.y, kW, kH), c.step) << c.x << "," << c.y;
}

TEST(AutoScrollDirection, WhereBothMarginsOverlapLeftAndTopWin) {
    EXPECT_EQ(AutoScrollDirection(20, 12, 40, 30), (ScrollStep{-1, -1}));
    EXPECT_EQ(AutoScrollDirection(30, 25, 40, 30), (ScrollStep{1, 1}));
}

TEST(AutoScroller, OneLineAtOnceThenAtMostEvery200Ms) {
    AutoScroller scroller;
    std::uint32_t now = 1000;
    EXPECT_TRUE(scroller.Track(300, 180, kW, kH, now).IsNone());
    EXPECT_EQ(scroller.Track(300, 5, kW, kH, now), (ScrollStep{0, -1}));  // reaching the edge
    int steps = 0;
    // A hundred drag movements 10 ms apart at the edge: one step per 200 ms.
    for (int i = 1; i <= 100; ++i)
        if (!scroller.Track(300, 5, kW, kH, now + 10 * i).IsNone()) ++steps;
    EXPECT_EQ(steps, 5);  // at 200, 400, 600, 800 and 1000 ms
    EXPECT_TRUE(scroller.Track(300, 5, kW, kH, now + 1199).IsNone());
    EXPECT_FALSE(scroller.Track(300, 5, kW, kH, now + 1200).IsNone());
}

TEST(AutoScroller, LeavingTheEdgeDoesNotShortenThePause) {
    AutoScroller scroller;
    EXPECT_FALSE(scroller.Track(5, 180, kW, kH, 0).IsNone());
    EXPECT_TRUE(scroller.Track(300, 180, kW, kH, 50).IsNone());
    EXPECT_TRUE(scroller.Track(kW - 1, 180, kW, kH, 150).IsNone());  // the other edge, too soon
    EXPECT_EQ(scroller.Track(kW - 1, 180, kW, kH, 200), (ScrollStep{1, 0}));
}

TEST(AutoScroller, ANewDragStepsAtOnceAndTheTickCountMayWrap) {
    AutoScroller scroller;
    const std::uint32_t nearWrap = 0xFFFFFF00u;
    EXPECT_FALSE(scroller.Track(5, 5, kW, kH, nearWrap).IsNone());
    EXPECT_TRUE(scroller.Track(5, 5, kW, kH, nearWrap + 199).IsNone());
    EXPECT_FALSE(scroller.Track(5, 5, kW, kH, nearWrap + 200).IsNone());  // past zero
    scroller.Reset();
    EXPECT_FALSE(scroller.Track(5, 5, kW, kH, nearWrap + 201).IsNone());
}

}  // namespace
