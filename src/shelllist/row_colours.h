#pragma once
// A row's colours as Wine's list view sets them before it draws a row or a column of one
// (prepaint_setup in dlls/comctl32/listview.c).
#include <windows.h>

#include <commctrl.h>

namespace bw {

struct RowColours {
    COLORREF back, text;
};

// `mainColumn`: the row's first column, which shows its selection; the other columns of a
// details row keep the list's colours.
RowColours ListRowColours(const NMLVCUSTOMDRAW& draw, bool mainColumn, bool listFocused,
                          bool showSelectionAlways);
// Sets them into the DC as the list view does: a background of CLR_NONE draws transparent.
void UseRowColours(HDC dc, RowColours colours);

}  // namespace bw
