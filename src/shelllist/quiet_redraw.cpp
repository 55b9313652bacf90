#include "shelllist/quiet_redraw.h"

#include <commctrl.h>

#include <algorithm>

#include "winbase/wine.h"

namespace bw {

namespace {

HRGN PendingRegion(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (region && GetUpdateRgn(window, region, FALSE) > NULLREGION) return region;
    if (region) DeleteObject(region);
    return nullptr;
}

// The frame alone (the window's rectangle less its client area, in client coordinates),
// painted at once.
void PaintFrameNow(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&outer), 2);
    GetClientRect(window, &client);
    HRGN frame = CreateRectRgnIndirect(&outer);
    HRGN inside = CreateRectRgnIndirect(&client);
    if (frame && inside && CombineRgn(frame, frame, inside, RGN_DIFF) > NULLREGION)
        RedrawWindow(window, nullptr, frame,
                     RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN);
    if (frame) DeleteObject(frame);
    if (inside) DeleteObject(inside);
}

bool SameBar(const SCROLLINFO& a, const SCROLLINFO& b) {
    return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
}

}  // namespace

bool QuietRedraw::Bars::operator==(const Bars& other) const {
    return shown == other.shown && SameBar(horizontal, other.horizontal) &&
           SameBar(vertical, other.vertical);
}

QuietRedraw::Bars QuietRedraw::BarsOf(HWND list) {
    Bars bars;
    bars.shown = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL);
    GetScrollInfo(list, SB_HORZ, &bars.horizontal);
    GetScrollInfo(list, SB_VERT, &bars.vertical);
    return bars;
}

// The list view's own redraw switch stops its work for each row, but under Wine the list
// view keeps the switch to itself (Windows' passes it on to DefWindowProc, which takes the
// window's WS_VISIBLE away): it goes on repainting its frame whenever it sets, shows or
// hides a scroll bar (10 to 20 ms each, the latter with an erase of the rows that can
// reach the screen as an empty list), and repaints the rows at once when it scrolls to a
// row. With DefWindowProc's switch off as well none of that is drawn, and one invalidation
// at the end repaints what changed: the rows, the frame only when a scroll bar changed,
// the header only with a new view.
QuietRedraw::QuietRedraw(HWND list, Scope scope) : list_(list), scope_(scope) {
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    if (!RunningOnWine() || !(GetWindowLongW(list_, GWL_STYLE) & WS_VISIBLE)) return;
    bars_ = BarsOf(list_);
    // DefWindowProc validates what waits to be painted; it is painted at the end instead.
    pendingList_ = PendingRegion(list_);
    if (HWND header = VisibleHeader()) pendingHeader_ = PendingRegion(header);
    DefWindowProcW(list_, WM_SETREDRAW, FALSE, 0);
    frozen_ = true;
}

void QuietRedraw::ResumeList() {
    if (listResumed_) return;
    listResumed_ = true;
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
}

QuietRedraw::~QuietRedraw() {
    ResumeList();
    if (!frozen_) {
        InvalidateRect(list_, nullptr, TRUE);
        return;
    }
    DefWindowProcW(list_, WM_SETREDRAW, TRUE, 0);
    RepaintAfterwards();
    if (pendingList_) DeleteObject(pendingList_);
    if (pendingHeader_) DeleteObject(pendingHeader_);
}

HWND QuietRedraw::VisibleHeader() const {
    HWND header = ListView_GetHeader(list_);
    return header && (GetWindowLongW(header, GWL_STYLE) & WS_VISIBLE) ? header : nullptr;
}

void QuietRedraw::RepaintAfterwards() {
    constexpr UINT kRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN;
    // Wine's themed list view paints its frame by filling the whole update region with the
    // theme's background, the rows' area included, and only then erases and draws the
    // rows: painted together with the rows, a new frame shows the list blank for a moment.
    // So the frame is painted first, on its own, while the rows still show.
    const bool whole = scope_ == Scope::Whole;
    const bool newFrame = whole || pendingList_ || !(BarsOf(list_) == bars_);
    if (newFrame) PaintFrameNow(list_);
    if (whole) {
        RedrawWindow(list_, nullptr, nullptr, kRepaint);
        return;
    }
    // The rows' area: the list view has no WS_CLIPCHILDREN, so the header's band would be
    // erased under a header that is not repainted.
    RECT rows{};
    GetClientRect(list_, &rows);
    HWND header = VisibleHeader();
    if (header) {
        RECT band{};
        GetWindowRect(header, &band);
        MapWindowPoints(nullptr, list_, reinterpret_cast<POINT*>(&band), 2);
        rows.top = std::max(rows.top, band.bottom);
    }
    if (!onlyPlaces_) {
        RedrawWindow(list_, &rows, nullptr, kRepaint);
    } else {
        for (RECT place : *onlyPlaces_)
            if (IntersectRect(&place, &place, &rows))
                RedrawWindow(list_, &place, nullptr, kRepaint);
    }
    if (pendingList_) RedrawWindow(list_, nullptr, pendingList_, kRepaint);
    if (header && pendingHeader_) RedrawWindow(header, nullptr, pendingHeader_, kRepaint);
    // Wine's server marks a window's frame to be painted again whenever its style changes,
    // and the redraw switch took WS_VISIBLE away and gave it back. With the scroll bars as
    // they were, the frame on screen is already right: its paint (about 2 ms, themed) is
    // dropped, and only the rows are painted.
    if (!newFrame) {
        static constexpr RECT kNothing{};
        RedrawWindow(list_, &kNothing, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
    }
}

}  // namespace bw
