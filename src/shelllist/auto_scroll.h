#pragma once
// Scrolling the list view while something is dragged over it (core/shell_auto_scroll.h
// has the margins and the pace).
#include <windows.h>

#include <cstdint>

#include "core/shell_auto_scroll.h"

namespace bw {

class ListAutoScroll {
public:
    // Scrolls `listView` by a line towards the edge the screen point is near, when due.
    void Track(HWND listView, POINT screen) { Track(listView, screen, GetTickCount()); }
    void Track(HWND listView, POINT screen, std::uint32_t nowMs);
    // A new drag over the list.
    void Reset() { pace_.Reset(); }

private:
    AutoScroller pace_;
};

}  // namespace bw
