#pragma once
// What a window shows, read back from the screen for comparisons.
#include <windows.h>

#include <vector>

namespace bwtest {

// The window's pixels as it has drawn them, frame included, row by row (0x00RRGGBB).
std::vector<DWORD> WindowPixels(HWND window);

}  // namespace bwtest
