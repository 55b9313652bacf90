#pragma once
// The look of the vertical label: a rounded rectangle with a solid drop shadow and an
// inset rim, its caption (in a rotated font) centred and clipped to the shape.
#include <windows.h>

#include <string_view>
#include <vector>

#include "forms/draw/gdi.h"
#include "forms/draw/paint_text.h"

namespace bw::draw {

struct ShapeLabelFace {
    std::wstring_view caption;
    HFONT font = nullptr;          // rotated by 90 degrees (CreateRotatedFont)
    std::vector<TextPass> passes;  // the caption's colours and offsets
    COLORREF fill = 0;
    int shadowDepth =
        6;  // the shape is this much smaller than the control, its shadow this far right and down
    int rimWidth = 3;        // shadow on the top and left, highlight on the bottom and right
    int cornerPercent = 50;  // corner ellipse, per cent of the shape's shorter side
};

// Paints shape, shadow and caption in `r`; outside them `r` keeps what it holds.
void PaintShapeLabel(HDC dc, const RECT& r, const ShapeLabelFace& face, const Bevel& bevel);

}  // namespace bw::draw
