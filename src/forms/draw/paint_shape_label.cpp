#include "forms/draw/paint_shape_label.h"

#include <algorithm>

namespace bw::draw {
namespace {

// GDI's rounded regions leave out the right and bottom edges as rectangles do, so the
// region covers exactly the pixels of `shape`.
Region RoundRegion(const RECT& shape, int corner) {
    return Region(CreateRoundRectRgn(shape.left, shape.top, shape.right + 1, shape.bottom + 1,
                                     corner, corner));
}

void Fill(HDC dc, HRGN region, COLORREF colour) {
    Brush brush(CreateSolidBrush(colour));
    FillRgn(dc, region, brush.get());
}

// The rim splits along the 45-degree lines through the top-right and bottom-left corners:
// everything above and left of them is the shadowed half.
Region UpperLeftHalf(const RECT& shape) {
    int k = std::min(Width(shape), Height(shape)) / 2;
    POINT points[] = {{shape.left, shape.top},
                      {shape.right, shape.top},
                      {shape.right - k, shape.top + k},
                      {shape.left + k, shape.bottom - k},
                      {shape.left, shape.bottom}};
    return Region(CreatePolygonRgn(points, 5, WINDING));
}

// Clipping regions are in device units; the DC may draw with a shifted origin.
void ClipTo(HDC dc, HRGN logical) {
    POINT origin{0, 0};
    LPtoDP(dc, &origin, 1);
    OffsetRgn(logical, origin.x, origin.y);
    ExtSelectClipRgn(dc, logical, RGN_AND);
    OffsetRgn(logical, -origin.x, -origin.y);
}

}  // namespace

void PaintShapeLabel(HDC dc, const RECT& r, const ShapeLabelFace& face, const Bevel& bevel) {
    SavedDc saved(dc);
    RECT shape{r.left, r.top, r.right - face.shadowDepth, r.bottom - face.shadowDepth};
    if (Width(shape) <= 0 || Height(shape) <= 0) return;
    int corner = std::min(Width(shape), Height(shape)) * face.cornerPercent / 100;

    RECT shadowRect = shape;
    OffsetRect(&shadowRect, face.shadowDepth, face.shadowDepth);
    Region shadow = RoundRegion(shadowRect, corner);
    Fill(dc, shadow.get(), bevel.shadow);
    Region shapeRegion = RoundRegion(shape, corner);
    Fill(dc, shapeRegion.get(), face.fill);

    if (face.rimWidth > 0) {
        RECT inside = shape;
        InflateRect(&inside, -face.rimWidth, -face.rimWidth);
        Region rim = RoundRegion(inside, std::max(0, corner - 2 * face.rimWidth));
        CombineRgn(rim.get(), shapeRegion.get(), rim.get(), RGN_DIFF);
        Region upper = UpperLeftHalf(shape);
        CombineRgn(upper.get(), upper.get(), rim.get(), RGN_AND);
        CombineRgn(rim.get(), rim.get(), upper.get(), RGN_DIFF);
        Fill(dc, upper.get(), bevel.shadow);
        Fill(dc, rim.get(), bevel.highlight);
    }

    if (face.caption.empty()) return;
    if (face.font) SelectObject(dc, face.font);
    ClipTo(dc, shapeRegion.get());
    // Turned by 90 degrees the text's extent lies across: its length runs up the screen
    // from the reference point and its height runs right of it.
    SIZE text = TextSize(dc, face.caption);
    int x = shape.left + (Width(shape) - text.cy) / 2;
    int y = shape.top + (Height(shape) + text.cx) / 2;
    DrawTextPasses(dc, x, y, face.caption, face.passes);
}

}  // namespace bw::draw
