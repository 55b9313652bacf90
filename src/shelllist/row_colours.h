#pragma once
// A row's colours as Wine's list view sets them before it draws a row or a column of one
// (prepaint_setup in dlls/comctl32/listview.c).
#include <windows.h>

#include <commctrl.h>

namespace bw {

struct RowColours {
    COLORREF back, text;
};

// What the rows the list draws itself take from the list for one paint.
struct ListLook {
    COLORREF background = CLR_NONE;
    HFONT font = nullptr;
    bool focused = false;
    bool showSelectionAlways = false;
};

// The list's look for a paint into `dc`; false where the list view is left to draw its rows
// itself: an open edit box, state images, no background colour or font, or a paint into
// anything but a 32-bit DIB section.
bool ReadListLook(HWND list, HDC dc, ListLook& look);

// `mainColumn`: the row's first column, which shows its selection; the other columns of a
// details row keep the list's colours.
RowColours ListRowColours(const NMLVCUSTOMDRAW& draw, bool mainColumn, const ListLook& look);
// Sets them into the DC as the list view does: a background of CLR_NONE draws transparent.
void UseRowColours(HDC dc, RowColours colours);

}  // namespace bw
