#pragma once
// The list view's paint under Wine drawn into a bitmap and copied to the window at once.
#include <windows.h>

namespace bw {

// Paints the list's update region through its own procedure `original`.
LRESULT PaintBuffered(WNDPROC original, HWND list);
// Whether a WM_ERASEBKGND to `list` comes from PaintBuffered's BeginPaint (the bitmap is
// erased instead of the window).
bool ErasedIntoBuffer(HWND list);
// Lets the bitmap kept for this thread's next paint go (a new listing is about to take
// what may be most of the memory the program uses; the next paint makes another).
void ReleasePaintBuffer();

}  // namespace bw
