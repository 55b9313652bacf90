/*
 * Works out a list row's text and background colours and applies them to a device context. The
 * list's state is read first, since the choice for a selected row depends on focus and style.
 */
#include "shelllist/row_colours.h"

#include "shelllist/composed_icons.h"

namespace bw {

bool ReadListLook(HWND list, HDC dc, ListLook& look) {
    if (ListView_GetEditControl(list) || ListView_GetImageList(list, LVSIL_STATE)) return false;
    look.background = ListView_GetBkColor(list);
    look.font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    // On this failure `look` is already partly filled, so its values count only after a true
    // return.
    if (look.background == CLR_NONE || !look.font || !DrawsIntoDib32(dc)) return false;
    look.focused = GetFocus() == list;
    look.showSelectionAlways = (GetWindowLongW(list, GWL_STYLE) & LVS_SHOWSELALWAYS) != 0;
    return true;
}

RowColours ListRowColours(const NMLVCUSTOMDRAW& draw, bool mainColumn, const ListLook& look) {
    RowColours colours{draw.clrTextBk, draw.clrText};
    // A selected row without focus or LVS_SHOWSELALWAYS keeps the colours from `draw`.
    if (mainColumn && (draw.nmcd.uItemState & CDIS_SELECTED)) {
        if (look.focused) {
            colours = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
        } else if (look.showSelectionAlways) {
            colours = {GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNTEXT)};
        }
    }
    // CLR_DEFAULT is a marker, not a colour; CLR_NONE passes through and later means transparent.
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
