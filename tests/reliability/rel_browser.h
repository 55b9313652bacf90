#pragma once
// The program's three windows, made once per process as the program makes them (the
// browser window first, so it is the main form, then the About and Hints windows, both
// hidden), with the browser window shown. The tests drive the handlers and handle the
// messages themselves, as the program's loop would.
#include <windows.h>

#include <string>
#include <vector>

#include "windows/BW32.h"

namespace reltest {

TBW1& Browser();
// Handles every waiting message (paints included) as the application's loop does.
void Settle();
// The browser's shell list, and a folder shown in it by its path (an error goes to the
// error box, as in the program), its messages handled.
bw::TPTShellList& BrowserList();
void ShowFolder(const std::wstring& path);
// Puts the browser back where the program starts: the Desktop, no filter, large icons,
// Empty Bin disabled, the Hints and About windows hidden.
void ResetBrowser();

// The browser's list, read and driven as a user would: the items' names in their folder,
// the row of a name, selecting rows, a key pressed in the list with exactly these
// modifiers down, and renaming in place (F2, the text, Enter).
std::vector<std::wstring> ListedNames();
int RowOf(const std::wstring& name);
void SelectRows(const std::vector<std::wstring>& names);
void PressListKey(UINT vk, bool ctrl = false, bool shift = false);
// Returns false when no edit box opened.
bool RenameInPlace(const std::wstring& name, const std::wstring& newName);

}  // namespace reltest
