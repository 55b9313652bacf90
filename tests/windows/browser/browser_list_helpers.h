#pragma once
// Reading and driving the browser window's list view from a test: its items as the
// ListView shows them, selecting one, and real mouse input on it.
#include <windows.h>

#include <string>
#include <vector>

namespace browsertest {

std::vector<std::wstring> ItemNames(HWND list);
// The row of the item shown with that name, or -1.
int FindItem(HWND list, const std::wstring& name);
// Makes that row the only selected one, and focused.
void SelectOnly(HWND list, int row);
// A real double-click with the left button on the row's icon (system input, so the list
// sees it as from the user). The list's window must be on top and shown.
void DoubleClickRow(HWND list, int row);
// A key pressed and released in the list, through the system's input.
void PressKey(HWND list, WORD vk);

}  // namespace browsertest
