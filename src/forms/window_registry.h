#pragma once
// Which TWinControl stands behind a window, and the procedure a system control had before
// the layer subclassed it. Kept in the process, not in window properties: under Wine a
// property is read through the server, and the dispatch looks a window up for every
// message it routes (as does each notification and colour request a child sends).
#include <windows.h>

namespace bw {

class TWinControl;

struct WindowEntry {
    TWinControl* control = nullptr;  // null once the control has let the window go
    WNDPROC original = nullptr;      // the class's procedure, for a subclassed window
};

void RememberWindow(HWND hwnd, TWinControl* control, WNDPROC original = nullptr);
// The window's entry, or null; it stays valid until ForgetWindow for that window.
WindowEntry* FindWindowEntry(HWND hwnd);
void ForgetWindow(HWND hwnd);

}  // namespace bw
