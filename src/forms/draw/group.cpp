#include "forms/draw/group.h"

#include "forms/draw/gdi.h"
#include "forms/draw/paint_frame.h"

namespace bw {

TPTGroup::TPTGroup(TWinControl& parent, const ControlDef& def) : TWinControl(parent, def) {
    CreateHandle(nullptr, 0);
}

void TPTGroup::PaintFrame() {
    HDC dc = GetWindowDC(Handle());
    if (!dc) return;
    RECT window;
    GetWindowRect(Handle(), &window);
    RECT all{0, 0, window.right - window.left, window.bottom - window.top};
    ExcludeClipRect(dc, kBorder, kBorder, all.right - kBorder, all.bottom - kBorder);
    draw::Bevel bevel = draw::SystemBevel();
    bevel.face = ColorToRGB(Color());
    draw::PaintEtchedFrame(dc, all, bevel);
    ReleaseDC(Handle(), dc);
}

LRESULT TPTGroup::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCALCSIZE: {
            // The same rectangle comes first in both forms of the message.
            RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(lParam);
            InflateRect(r, -kBorder, -kBorder);
            if (r->right < r->left) r->right = r->left;
            if (r->bottom < r->top) r->bottom = r->top;
            return 0;
        }
        case WM_NCPAINT:
            PaintFrame();
            return 0;
        case WM_NCHITTEST:
            // The frame is part of the strip for the mouse and the cursor.
            return HTCLIENT;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}

}  // namespace bw
