#include "forms/panel.h"

#include "forms/definition.h"
#include "forms/form.h"

namespace bw {

void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width) {
    HBRUSH top = CreateSolidBrush(topLeft);
    HBRUSH bottom = CreateSolidBrush(bottomRight);
    for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
        RECT r{rect.left, rect.top, rect.right, rect.top + 1};
        FillRect(dc, &r, top);
        r = {rect.left, rect.top, rect.left + 1, rect.bottom};
        FillRect(dc, &r, top);
        r = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
        FillRect(dc, &r, bottom);
        r = {rect.right - 1, rect.top, rect.right, rect.bottom};
        FillRect(dc, &r, bottom);
        InflateRect(&rect, -1, -1);
    }
    DeleteObject(top);
    DeleteObject(bottom);
}

void DrawBevel(HDC dc, RECT& rect, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    COLORREF light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    if (cut == bvRaised)
        Frame3D(dc, rect, light, dark, width);
    else
        Frame3D(dc, rect, dark, light, width);
}

TPanel::TPanel(TWinControl& parent, const ControlDef& def)
    : TWinControl(parent, def),
      bevelInner_(def.bevelInner),
      bevelOuter_(def.bevelOuter),
      bevelWidth_(def.bevelWidth),
      borderWidth_(def.borderWidth),
      alignment_(def.alignment.value_or(taCenter)) {
    CreateHandle(nullptr, 0);
}

void TPanel::Paint(HDC dc, const RECT& rect) {
    TWinControl::Paint(dc, rect);  // the face in Color()
    RECT r = rect;
    DrawBevel(dc, r, bevelOuter_, bevelWidth_);
    InflateRect(&r, -borderWidth_, -borderWidth_);
    DrawBevel(dc, r, bevelInner_, bevelWidth_);
    if (Caption().empty()) return;
    UINT align = alignment_ == taCenter         ? DT_CENTER
                 : alignment_ == taRightJustify ? DT_RIGHT
                                                : DT_LEFT;
    DrawTextW(dc, Caption().c_str(), -1, &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
}

}  // namespace bw
