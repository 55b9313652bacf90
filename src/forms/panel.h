#pragma once
// TPanel: a plain area with bevels (outer, then the border, then inner) and a caption.
#include "forms/control.h"

namespace bw {

class TPanel : public TWinControl {
public:
    TPanel(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;
    TBevelCut BevelInner() const { return bevelInner_; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    int BevelWidth() const { return bevelWidth_; }
    int BorderWidth() const { return borderWidth_; }
    TAlignment Alignment() const { return alignment_; }

private:
    TBevelCut bevelInner_;
    TBevelCut bevelOuter_;
    int bevelWidth_;
    int borderWidth_;
    TAlignment alignment_;
};

// Draws `width` rings of a 3-D frame just inside `rect` and shrinks `rect` by them:
// top and left lines in `topLeft`, bottom and right ones in `bottomRight`.
void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width);
// The frame of a bevel: raised is highlight over shadow, lowered the reverse.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut, int width);

}  // namespace bw
