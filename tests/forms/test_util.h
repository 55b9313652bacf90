#pragma once
// Small helpers for the form tests.
#include <windows.h>

#include <string>

#include "forms/application.h"
#include "forms/control.h"

namespace bwtest {

// Handles the waiting messages the way the application's loop does.
inline void Pump() { bw::Application.ProcessMessages(); }

// A control's window rectangle in its parent's client area.
inline RECT RectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Paints a windowed control (and its windowless children) into a bitmap and reads one
// pixel of it, client coordinates.
class Snapshot {
public:
    explicit Snapshot(HWND hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, r.right, r.bottom);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    }
    ~Snapshot() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// The cursor a window sets when the mouse is at `p` (its client coordinates).
inline HCURSOR CursorOver(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

inline std::wstring WindowText(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

}  // namespace bwtest
