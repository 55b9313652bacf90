#pragma once
// The small menu a drop with the right button shows where the list itself carries the
// drop out (the shell's own targets show theirs).
#include <windows.h>
#include <ole2.h>

namespace bw {

// Offers "Copy Here", "Move Here" and "Create Shortcuts Here" as far as `offered` holds
// them, and "Cancel", at the screen point; `usual` is shown as the default. Returns the
// effect chosen, or DROPEFFECT_NONE.
DWORD ChooseDropByMenu(HWND owner, POINT at, DWORD offered, DWORD usual);

}  // namespace bw
