#include "forms/draw/paint_text.h"

namespace bw::draw {

void DrawTextPasses(HDC dc, int x, int y, std::wstring_view text,
                    std::span<const TextPass> passes) {
    int oldMode = SetBkMode(dc, TRANSPARENT);
    UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    COLORREF oldColour = GetTextColor(dc);
    for (const TextPass& pass : passes) {
        SetTextColor(dc, pass.colour);
        TextOutW(dc, x + pass.dx, y + pass.dy, text.data(), static_cast<int>(text.size()));
    }
    SetTextColor(dc, oldColour);
    SetTextAlign(dc, oldAlign);
    SetBkMode(dc, oldMode);
}

SIZE TextSize(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    if (text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

namespace {

void WrapParagraph(HDC dc, std::wstring_view text, int maxWidth, std::vector<std::wstring>& lines) {
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        if (!first) {
            while (start < text.size() && text[start] == L' ') ++start;
            if (start == text.size()) break;
        }
        first = false;
        // Each word end is a place the line may stop; take the last that still fits.
        size_t chosen = std::wstring_view::npos;
        for (size_t i = start; i <= text.size(); ++i) {
            bool wordEnd =
                i > start && text[i - 1] != L' ' && (i == text.size() || text[i] == L' ');
            if (!wordEnd) continue;
            if (chosen != std::wstring_view::npos &&
                TextSize(dc, text.substr(start, i - start)).cx > maxWidth) {
                break;
            }
            chosen = i;
        }
        if (chosen == std::wstring_view::npos) break;  // only blanks are left
        lines.emplace_back(text.substr(start, chosen - start));
        start = chosen;
    }
}

}  // namespace

std::vector<std::wstring> WrapWords(HDC dc, std::wstring_view text, int maxWidth) {
    std::vector<std::wstring> lines;
    while (true) {
        size_t end = text.find(L'\n');
        std::wstring_view paragraph = text.substr(0, end);
        if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.remove_suffix(1);
        size_t before = lines.size();
        WrapParagraph(dc, paragraph, maxWidth, lines);
        if (lines.size() == before) lines.emplace_back();
        if (end == std::wstring_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace bw::draw
