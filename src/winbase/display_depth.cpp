/*
 * Keeps the display's bits per pixel in one variable, filled when first asked for and overwritten
 * when a change is reported.
 */
#include "winbase/display_depth.h"

#include <windows.h>

namespace bw {

namespace {
int displayBits = 0;
}  // namespace

int DisplayBitsPerPixel() {
    // Zero means not known yet, so a failed ask is repeated next time.
    if (!displayBits) {
        HDC screen = GetDC(nullptr);
        displayBits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 0;
        if (screen) ReleaseDC(nullptr, screen);
    }
    return displayBits;
}

void DisplayDepthChanged(int bitsPerPixel) { displayBits = bitsPerPixel; }

}  // namespace bw
