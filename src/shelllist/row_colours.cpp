#include "shelllist/row_colours.h"

namespace bw {

RowColours ListRowColours(const NMLVCUSTOMDRAW& draw, bool mainColumn, bool listFocused,
                          bool showSelectionAlways) {
    RowColours colours{draw.clrTextBk, draw.clrText};
    if (mainColumn && (draw.nmcd.uItemState & CDIS_SELECTED)) {
        if (listFocused) {
            colours = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
        } else if (showSelectionAlways) {
            colours = {GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNTEXT)};
        }
    }
    if (colours.back == CLR_DEFAULT) colours.back = GetSysColor(COLOR_WINDOW);
    if (colours.text == CLR_DEFAULT) colours.text = GetSysColor(COLOR_WINDOWTEXT);
    return colours;
}

void UseRowColours(HDC dc, RowColours colours) {
    if (colours.back != CLR_NONE) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, colours.back);
    } else {
        SetBkMode(dc, TRANSPARENT);
    }
    SetTextColor(dc, colours.text);
}

}  // namespace bw
