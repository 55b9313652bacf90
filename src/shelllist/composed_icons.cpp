#include "shelllist/composed_icons.h"

#include <algorithm>

namespace bw {

namespace {

// Enough for any screen of rows, bounded for a long scroll.
constexpr int kSlots = 64;

}  // namespace

bool DrawsIntoDib32(HDC dc) {
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    return bitmap && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib &&
           dib.dsBm.bmBitsPixel == 32 && dib.dsBmih.biCompression == BI_RGB;
}

ComposedIcons::~ComposedIcons() {
    Forget();
    if (dc_) DeleteDC(dc_);
}

bool ComposedIcons::Use(HIMAGELIST images) {
    int cx = 0, cy = 0;
    if (!images || !ImageList_GetIconSize(images, &cx, &cy) || cx <= 0 || cy <= 0) return false;
    if (images != images_ || cx != size_.cx || cy != size_.cy) {
        Forget();
        images_ = images;
        size_ = {cx, cy};
    }
    return true;
}

void ComposedIcons::Forget() {
    if (dc_ && stripOld_) SelectObject(dc_, stripOld_);
    if (strip_) DeleteObject(strip_);
    strip_ = nullptr;
    stripOld_ = nullptr;
    keys_.clear();
}

bool ComposedIcons::Copy(HDC target, POINT at, const Key& key) {
    const int cx = size_.cx, cy = size_.cy;
    if (!images_) return false;
    if (!strip_) {
        if (!dc_ && !(dc_ = CreateCompatibleDC(nullptr))) return false;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy * kSlots, 1, 32, BI_RGB};
        void* bits = nullptr;
        strip_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!strip_) return false;
        stripOld_ = SelectObject(dc_, strip_);
    }
    auto slot = std::find(keys_.begin(), keys_.end(), key);
    if (slot == keys_.end()) {
        if (keys_.size() >= static_cast<std::size_t>(kSlots)) keys_.clear();
        const int y = static_cast<int>(keys_.size()) * cy;
        if (!ImageList_DrawEx(images_, key.image, dc_, 0, y, cx, cy, key.background, key.foreground,
                              key.style))
            return false;
        keys_.push_back(key);
        slot = keys_.end() - 1;
    }
    const int y = static_cast<int>(slot - keys_.begin()) * cy;
    return BitBlt(target, at.x, at.y, cx, cy, dc_, 0, y, SRCCOPY) != FALSE;
}

ComposedIcons::Key RowIconKey(int image, UINT state, bool selected, bool listFocused,
                              COLORREF listBackground) {
    ComposedIcons::Key key{};
    key.image = image;
    key.style = ((selected || (state & LVIS_CUT)) && listFocused ? ILD_SELECTED : ILD_NORMAL) |
                (state & LVIS_OVERLAYMASK);
    key.foreground = (state & LVIS_CUT) ? RGB(255, 255, 255) : CLR_DEFAULT;
    key.background = listBackground;
    // ILD_SELECTED blends with the highlight colour of the moment.
    key.highlight = GetSysColor(COLOR_HIGHLIGHT);
    return key;
}

}  // namespace bw
