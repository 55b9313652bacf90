#include "core/shell_auto_scroll.h"

namespace bw {

namespace {

int Towards(int at, int extent, int margin) {
    if (at < margin) return -1;
    if (at >= extent - margin) return 1;
    return 0;
}

}  // namespace

ScrollStep AutoScrollDirection(int x, int y, int width, int height) {
    return {Towards(x, width, kAutoScrollSideMargin), Towards(y, height, kAutoScrollEndMargin)};
}

ScrollStep AutoScroller::Track(int x, int y, int width, int height, std::uint32_t nowMs) {
    const ScrollStep step = AutoScrollDirection(x, y, width, height);
    if (step.IsNone()) return {};
    // Unsigned difference: right across the wrap of the tick count.
    if (scrolled_ && nowMs - lastMs_ < kAutoScrollIntervalMs) return {};
    scrolled_ = true;
    lastMs_ = nowMs;
    return step;
}

}  // namespace bw
