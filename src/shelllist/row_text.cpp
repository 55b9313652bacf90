#include "shelllist/row_text.h"

#include <cwchar>

namespace bw {

namespace {

constexpr UINT kKnownFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE |
                             DT_WORDBREAK | DT_EDITCONTROL | DT_WORD_ELLIPSIS | DT_END_ELLIPSIS |
                             DT_NOPREFIX;
constexpr int kLineRoom = 1024;  // the longest line DrawText keeps (MAX_BUFFER)

}  // namespace

void DrawRowText(HDC dc, const wchar_t* text, RECT rect, UINT flags) {
    const int length = lstrlenW(text);
    if (length == 0) return;  // DrawText draws nothing either
    const int width = rect.right - rect.left;
    SIZE size{};
    int fit = 0;
    // One line: without a line break, and within the rectangle (TEXT_NextLineW takes the
    // line as it is when the extent call fits all of it).
    if ((flags & ~kKnownFlags) || !(flags & DT_NOPREFIX) || width <= 0 || length >= kLineRoom ||
        wcspbrk(text, L"\r\n\t") ||
        !GetTextExtentExPointW(dc, text, length, width, &fit, nullptr, &size) || fit < length) {
        DrawTextW(dc, text, length, &rect, flags);
        return;
    }
    int x = rect.left;
    if (flags & DT_CENTER) {
        x = (rect.left + rect.right - size.cx) / 2;
    } else if (flags & DT_RIGHT) {
        x = rect.right - size.cx;
    }
    int y = rect.top;
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER)) {
        y = rect.top + (rect.bottom - rect.top) / 2 - size.cy / 2;
    } else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM)) {
        y = rect.bottom - size.cy;
    }
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(length), nullptr);
}

}  // namespace bw
