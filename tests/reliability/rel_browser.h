#pragma once
// The program's three windows, made once per process as the program makes them (the
// browser window first, so it is the main form, then the About and Hints windows, both
// hidden), with the browser window shown. The tests drive the handlers and handle the
// messages themselves, as the program's loop would.
#include <windows.h>

#include "windows/BW32.h"

namespace reltest {

TBW1& Browser();
// Handles every waiting message (paints included) as the application's loop does.
void Settle();
// Puts the browser back where the program starts: the Desktop, no filter, large icons,
// Empty Bin disabled, the Hints and About windows hidden.
void ResetBrowser();

}  // namespace reltest
