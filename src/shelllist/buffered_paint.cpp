#include "shelllist/buffered_paint.h"

#include "winbase/display_depth.h"

namespace bw {

namespace {

HWND bufferedList = nullptr;  // the list whose BeginPaint is under way

// The list's own windows (its header, an edit box) keep their pixels: the list view draws
// its rows in its client area regardless of them and they paint themselves.
void ExcludeChildren(HWND list, HDC dc) {
    for (HWND child = GetWindow(list, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&place), 2);
        ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
    }
}

// A bitmap of the display's format for the update's area. On a 32-bit display a DIB
// section: Wine selects a device-dependent bitmap into a DC only after asking its server
// for the display's depth, and the image list does that for every icon it draws on one
// (a tenth of a millisecond each time).
HBITMAP BufferFor(HDC window, int width, int height) {
    if (DisplayBitsPerPixel() != 32) return CreateCompatibleBitmap(window, width, height);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    return CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// The bitmap of the last paint, kept with its DC for the next one: a new DIB section of
// the list's size is fresh memory, mapped and then faulted in page by page as it is erased
// (1 to 1.5 ms a paint under Wine). One for each thread that paints lists.
class KeptBuffer {
public:
    ~KeptBuffer() { Release(); }
    void Release() {
        if (dc_ && old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
        dc_ = nullptr;
        bitmap_ = nullptr;
        old_ = nullptr;
        width_ = height_ = depth_ = 0;
    }
    // A DC with a bitmap of at least `width` by `height` selected, or none.
    HDC For(HDC window, int width, int height) {
        const int depth = DisplayBitsPerPixel();
        if (dc_ && width <= width_ && height <= height_ && depth == depth_) return dc_;
        Release();
        dc_ = CreateCompatibleDC(window);
        bitmap_ = dc_ ? BufferFor(window, width, height) : nullptr;
        if (!bitmap_) {
            Release();
            return nullptr;
        }
        old_ = SelectObject(dc_, bitmap_);
        width_ = width;
        height_ = height;
        depth_ = depth;
        return dc_;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int width_ = 0, height_ = 0, depth_ = 0;
};

thread_local KeptBuffer keptBuffer;
thread_local bool keptInUse = false;  // a paint under way draws into it

}  // namespace

// Wine's list view erases its update region on the window and then draws the rows one by
// one, 10 to 30 ms for a screen. Wine copies a window's pixels to the screen whenever a
// thread of the program waits for messages, so the list is seen blank or half drawn in
// between. Drawn into a bitmap first (its erase, rows and focus rectangle, as they would be
// drawn on the window) and copied at once, the new rows replace the old ones in one step.
LRESULT PaintBuffered(WNDPROC original, HWND list) {
    PAINTSTRUCT paint{};
    bufferedList = list;
    HDC window = BeginPaint(list, &paint);
    bufferedList = nullptr;
    if (!window) return 0;
    const RECT area = paint.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    // A paint that starts inside another (a notification's handler that paints a list at
    // once) draws into a bitmap of its own.
    KeptBuffer own;
    const bool nested = keptInUse;
    KeptBuffer& buffer = nested ? own : keptBuffer;
    HDC memory = width > 0 && height > 0 ? buffer.For(window, width, height) : nullptr;
    if (memory) {
        keptInUse = true;
        // The bitmap's top left stands for the update's rectangle, in the list's client
        // coordinates; the list view erases and draws what the clip leaves.
        const int saved = SaveDC(memory);
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        IntersectClipRect(memory, area.left, area.top, area.right, area.bottom);
        CallWindowProcW(original, list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
        CallWindowProcW(original, list, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
        ExcludeChildren(list, window);
        BitBlt(window, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
        RestoreDC(memory, saved);
        keptInUse = nested;
    } else {
        // Nothing to draw (the list view still does its bookkeeping), or no bitmap to be
        // had: drawn on the window as the list view does itself.
        if (width > 0 && height > 0)
            CallWindowProcW(original, list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(window), 0);
        CallWindowProcW(original, list, WM_PAINT, reinterpret_cast<WPARAM>(window), 0);
    }
    EndPaint(list, &paint);
    return 0;
}

bool ErasedIntoBuffer(HWND list) { return list && list == bufferedList; }

void ReleasePaintBuffer() {
    if (!keptInUse) keptBuffer.Release();
}

}  // namespace bw
