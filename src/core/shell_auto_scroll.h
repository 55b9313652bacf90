#pragma once
// Scrolling the shell list while something is dragged over it: near an edge of the list
// it moves by one line towards that edge, at most once every 200 ms, so a drop target
// out of sight can be reached without letting go.
#include <cstdint>

namespace bw {

inline constexpr int kAutoScrollSideMargin = 26;  // pixels from the left or right edge
inline constexpr int kAutoScrollEndMargin = 20;   // pixels from the top or bottom edge
inline constexpr std::uint32_t kAutoScrollIntervalMs = 200;

// Lines to scroll: -1 (left, up), 0 or +1 (right, down) on each axis.
struct ScrollStep {
    int dx = 0;
    int dy = 0;
    bool IsNone() const { return dx == 0 && dy == 0; }
    friend bool operator==(const ScrollStep&, const ScrollStep&) = default;
};

// The way a point of a client area width x height asks to scroll (none away from the
// edges). Left and top win where both margins of an axis overlap.
ScrollStep AutoScrollDirection(int x, int y, int width, int height);

// The pacing across one drag: a step is due at once near an edge, then not again until
// 200 ms after the last one.
class AutoScroller {
public:
    // The step to take now for the drag at (x, y) at time `nowMs` (a millisecond tick
    // count that may wrap).
    ScrollStep Track(int x, int y, int width, int height, std::uint32_t nowMs);
    // A new drag starts with no step taken.
    void Reset() { scrolled_ = false; }

private:
    bool scrolled_ = false;
    std::uint32_t lastMs_ = 0;
};

}  // namespace bw
