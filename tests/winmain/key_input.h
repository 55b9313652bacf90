#pragma once
// Keys as the keyboard gives them to one window, without the system's input queue.
#include <windows.h>

namespace bwtest {

// Sends a key press to a window with exactly these modifiers down (the left-hand ones) and
// the window focused. Alt and F10 come as system keys, as Windows sends them.
void PressKey(HWND window, UINT vk, bool ctrl = false, bool shift = false, bool alt = false);

}  // namespace bwtest
