#include "shelllist/kept_scroll.h"

#include <commctrl.h>

#include "winbase/wine.h"

namespace bw {

namespace {

int Position(HWND list, int bar) {
    SCROLLINFO info{sizeof info, SIF_POS};
    return GetScrollInfo(list, bar, &info) ? info.nPos : 0;
}

}  // namespace

KeptScroll::KeptScroll(HWND list) : list_(RunningOnWine() ? list : nullptr) {
    if (!list_) return;
    horizontal_ = Position(list_, SB_HORZ);
    vertical_ = Position(list_, SB_VERT);
}

KeptScroll::~KeptScroll() {
    if (!list_) return;
    int dx = horizontal_ - Position(list_, SB_HORZ);
    int dy = vertical_ - Position(list_, SB_VERT);
    if (dx == 0 && dy == 0) return;
    // LVM_SCROLL in Wine's units: pixels in the icon views and across details, rows down
    // details (given in pixels, rounded to rows), columns across a list (given as they are).
    const auto view = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE)) & LVS_TYPEMASK;
    if (view == LVS_REPORT && dy != 0) {
        RECT row{};
        if (ListView_GetItemCount(list_) == 0 || !ListView_GetItemRect(list_, 0, &row, LVIR_BOUNDS))
            return;
        dy *= row.bottom - row.top;
    }
    if (view == LVS_LIST) dy = 0;
    ListView_Scroll(list_, dx, dy);
}

}  // namespace bw
