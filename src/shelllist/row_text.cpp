#include "shelllist/row_text.h"

#include <algorithm>
#include <cwchar>

namespace bw {

namespace {

constexpr UINT kKnownFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE |
                             DT_WORDBREAK | DT_EDITCONTROL | DT_WORD_ELLIPSIS | DT_END_ELLIPSIS |
                             DT_NOPREFIX;
constexpr int kLineRoom = 1024;         // the longest line DrawText keeps (MAX_BUFFER)
constexpr std::size_t kMaxKept = 4096;  // enough for any screen, bounded for a long scroll

}  // namespace

bool TextExtents::SameFont(HDC dc) {
    auto* font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    if (!font) return false;
    if (font != font_) {
        known_.clear();
        ellipsified_.clear();
        font_ = font;
    }
    return true;
}

bool TextExtents::Of(HDC dc, const wchar_t* text, int length, SIZE& extent) {
    if (!SameFont(dc)) return false;
    std::wstring key(text, static_cast<std::size_t>(length));
    if (auto kept = known_.find(key); kept != known_.end()) {
        extent = kept->second;
        return true;
    }
    if (!GetTextExtentExPointW(dc, text, length, 0, nullptr, nullptr, &extent)) return false;
    if (known_.size() >= kMaxKept) known_.clear();
    known_.emplace(std::move(key), extent);
    return true;
}

bool TextExtents::Ellipsified(HDC dc, const wchar_t* text, int length, int width,
                              std::wstring& line, SIZE& extent) {
    if (!SameFont(dc)) return false;
    std::wstring key = std::to_wstring(width) + L'|';
    key.append(text, static_cast<std::size_t>(length));
    if (auto kept = ellipsified_.find(key); kept != ellipsified_.end()) {
        line = kept->second.text;
        extent = kept->second.extent;
        return true;
    }
    // TEXT_Ellipsify's steps: a search for the shortest start wider than the width, then
    // "..." after ever shorter starts until it fits or nothing of the text is left.
    constexpr wchar_t kEllipsis[] = L"...";
    constexpr int kEllipsisLength = 3;
    int kept = std::min(length, kLineRoom - kEllipsisLength);
    SIZE size{};
    if (kept > 0 && GetTextExtentExPointW(dc, text, kept, width, nullptr, nullptr, &size) &&
        size.cx > width) {
        int low = 0, high = kept;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (!GetTextExtentExPointW(dc, text, middle, width, nullptr, nullptr, &size)) break;
            if (size.cx > width) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        kept = high;
    }
    std::wstring drawn;
    for (;;) {
        drawn.assign(text, static_cast<std::size_t>(kept));
        drawn += kEllipsis;
        if (!GetTextExtentExPointW(dc, drawn.c_str(), kept + kEllipsisLength, width, nullptr,
                                   nullptr, &size))
            return false;
        if (kept == 0 || size.cx <= width) break;
        --kept;
    }
    if (ellipsified_.size() >= kMaxKept) ellipsified_.clear();
    ellipsified_.emplace(std::move(key), Line{drawn, size});
    line = std::move(drawn);
    extent = size;
    return true;
}

void DrawRowText(HDC dc, const wchar_t* text, RECT rect, UINT flags, TextExtents& extents) {
    const int length = lstrlenW(text);
    if (length == 0) return;  // DrawText draws nothing either
    const int width = rect.right - rect.left;
    SIZE size{};
    // One line: without a line break, and within the rectangle. TEXT_NextLineW takes the
    // line as it is when its extent call fits all of it, which is when the whole text's
    // extent is within the width (both are the last character's place).
    if ((flags & ~kKnownFlags) || !(flags & DT_NOPREFIX) || width <= 0 || length >= kLineRoom ||
        wcspbrk(text, L"\r\n\t") || !extents.Of(dc, text, length, size)) {
        DrawTextW(dc, text, length, &rect, flags);
        return;
    }
    std::wstring shortened;
    if (size.cx > width) {
        // A single line too wide ends in an ellipsis; any other line is broken by DrawText.
        if (!(flags & DT_SINGLELINE) || !(flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) ||
            !extents.Ellipsified(dc, text, length, width, shortened, size)) {
            DrawTextW(dc, text, length, &rect, flags);
            return;
        }
        text = shortened.c_str();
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
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(lstrlenW(text)), nullptr);
}

}  // namespace bw
