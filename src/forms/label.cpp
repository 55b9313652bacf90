#include "forms/label.h"

#include "forms/definition.h"

namespace bw {

TLabel::TLabel(TWinControl& parent, const ControlDef& def)
    : TGraphicControl(parent, def),
      alignment_(def.alignment.value_or(taLeftJustify)),
      autoSize_(def.autoSize),
      wordWrap_(def.wordWrap),
      transparent_(def.transparent) {
    AdjustBounds();
}

UINT TLabel::DrawFlags() const {
    UINT flags = DT_EXPANDTABS | DT_NOPREFIX;
    if (wordWrap_) flags |= DT_WORDBREAK;
    if (alignment_ == taCenter) flags |= DT_CENTER;
    if (alignment_ == taRightJustify) flags |= DT_RIGHT;
    return flags;
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font().Handle());
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    // An empty caption still takes one line's height, and so does the empty line after a
    // final line break: Windows counts it, Wine's DrawText does not.
    std::wstring text = Caption();
    if (text.empty() || text.back() == L'\n') text += L' ';
    DrawTextW(dc, text.c_str(), -1, &r, DrawFlags() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int width = wordWrap_ ? Width() : r.right;
    // A right-aligned label keeps its right edge; the others their left edge.
    int left = alignment_ == taRightJustify ? bounds_.right - width : bounds_.left;
    SetBounds(left, Top(), width, r.bottom);
}

void TLabel::CaptionChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::Paint(HDC dc, const RECT& rect) {
    if (!transparent_) {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    RECT r = rect;
    if (!Enabled()) {
        // Etched: the highlight one pixel right and down, the grey in place.
        OffsetRect(&r, 1, 1);
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawTextW(dc, Caption().c_str(), -1, &r, DrawFlags());
        r = rect;
        SetTextColor(dc, ColorToRGB(clBtnShadow));
    }
    DrawTextW(dc, Caption().c_str(), -1, &r, DrawFlags());
}

}  // namespace bw
