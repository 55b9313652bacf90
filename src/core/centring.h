#pragma once
// Placing a window in the middle of the screen, never off its top or left edge.

namespace bw {

// The left (or top) of a window of the given extent centred on a screen of the given
// extent: (screen - window) / 2, but 0 when the window is the larger.
int CentredOrigin(int screen, int window);

}  // namespace bw
