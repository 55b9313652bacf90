#include "screen_watch.h"

#include <commctrl.h>

#include <vector>

namespace bench {

namespace {

// The part of the list's client area below its header, in screen coordinates.
RECT RowsOnScreen(HWND list) {
    RECT rows{};
    GetClientRect(list, &rows);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rows), 2);
    HWND header = FindWindowExW(list, nullptr, WC_HEADERW, nullptr);
    if (header && IsWindowVisible(header)) {
        RECT band{};
        GetWindowRect(header, &band);
        if (band.bottom > rows.top) rows.top = band.bottom;
    }
    return rows;
}

}  // namespace

BlankWatch::BlankWatch(HWND list) : list_(list) {
    DWORD_PTR colour = CLR_NONE;
    SendMessageTimeoutW(list_, LVM_GETBKCOLOR, 0, 0, SMTO_NORMAL, 10000, &colour);
    background_ = static_cast<COLORREF>(colour);
    // The list must be seen with its rows before a blank frame means anything.
    readable_ = background_ != CLR_NONE && Sample() == 0;
    if (readable_) thread_ = std::thread([this] { Run(); });
}

BlankWatch::~BlankWatch() { Stop(); }

int BlankWatch::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return readable_ && samples_ > 0 ? blanks_ : -1;
}

void BlankWatch::Run() {
    bool blank = false;
    while (!stop_) {
        const int seen = Sample();
        if (seen < 0) continue;
        ++samples_;
        if (seen == 1 && !blank) ++blanks_;
        blank = seen == 1;
    }
}

int BlankWatch::Sample() {
    const RECT rows = RowsOnScreen(list_);
    const int width = rows.right - rows.left, height = rows.bottom - rows.top;
    if (width <= 0 || height <= 0) return -1;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int result = -1;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, rows.left, rows.top, SRCCOPY)) {
            GdiFlush();
            // DIB pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
            const DWORD wanted = (GetRValue(background_) << 16) | (GetGValue(background_) << 8) |
                                 GetBValue(background_);
            const auto* pixel = static_cast<const DWORD*>(bits);
            result = 1;
            for (long i = 0, n = static_cast<long>(width) * height; i < n; ++i)
                if ((pixel[i] & 0xFFFFFF) != wanted) {
                    result = 0;
                    break;
                }
        }
        SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

}  // namespace bench
