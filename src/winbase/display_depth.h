#pragma once
// The display's colour depth, asked of the system once: under Wine each ask is three trips
// to its server (GetDeviceCaps with BITSPIXEL).

namespace bw {

int DisplayBitsPerPixel();

// The display's new colour depth (WM_DISPLAYCHANGE's wParam).
void DisplayDepthChanged(int bitsPerPixel);

}  // namespace bw
