#pragma once
// The pointer moved as the mouse moves it, through the system's input queue.
#include <windows.h>

namespace bwtest {

// An absolute move of the pointer to `screen` (screen coordinates), ready for SendInput.
INPUT PointerMove(POINT screen);

// Moves the pointer to `screen` with one such input.
void MovePointerTo(POINT screen);

}  // namespace bwtest
