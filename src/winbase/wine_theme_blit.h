#pragma once
// Wine's theme engine draws most parts of a themed header, scroll bar or combo box button
// with TransparentBlt, and Wine's TransparentBlt makes two device contexts, two bitmaps
// and a query of the display devices for every call (about a quarter of a millisecond:
// 6 to 8 ms for one header, as much again for a scroll bar). Under Wine the theme engine's
// calls go to ThemeTransparentBlt instead, which takes the same steps on the same kinds of
// bitmaps but keeps them from one call to the next.
#include <windows.h>

namespace bw {

// Under Wine, before anything themed is drawn: the theme engine's TransparentBlt, which
// it looks up on its first use, becomes ThemeTransparentBlt. Does nothing on Windows, or
// when the engine has looked it up already.
void UseQuickThemeBlits();

// True once the theme engine has been given ThemeTransparentBlt.
bool QuickThemeBlitsInUse();

// Wine's TransparentBlt, step for step, with the work and mask bitmaps kept between calls.
// Hands on to the system's TransparentBlt what it does not cover: a call from another
// thread, a target that is not a screen or a device-dependent bitmap on a 32-bit display,
// a metafile, or an area larger than the kept bitmaps may grow to.
BOOL WINAPI ThemeTransparentBlt(HDC target, int x, int y, int width, int height, HDC source,
                                int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                                UINT transparent);

}  // namespace bw
