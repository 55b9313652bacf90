#include "shelllist/auto_scroll.h"

namespace bw {

void ListAutoScroll::Track(HWND listView, POINT screen, std::uint32_t nowMs) {
    RECT client{};
    if (!listView || !GetClientRect(listView, &client)) return;
    POINT at = screen;
    ScreenToClient(listView, &at);
    const ScrollStep step = pace_.Track(at.x, at.y, client.right, client.bottom, nowMs);
    if (step.dy) SendMessageW(listView, WM_VSCROLL, step.dy < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    if (step.dx) SendMessageW(listView, WM_HSCROLL, step.dx < 0 ? SB_LINELEFT : SB_LINERIGHT, 0);
}

}  // namespace bw
