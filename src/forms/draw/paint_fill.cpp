#include "forms/draw/paint_fill.h"

#include <cmath>
#include <vector>

#include "core/gradient.h"

namespace bw::draw {
namespace {

COLORREF Ref(Rgb c) { return RGB(c.r, c.g, c.b); }

// Filled row by row: Wine's Ellipse and elliptic regions spill whole rows across the
// clip rectangle for ellipses only a few pixels wide, as the inner ones here are. A pixel
// belongs to an ellipse when its centre lies inside it.
void FillEllipse(HDC dc, double cx, double cy, int rx, int ry, COLORREF colour) {
    if (rx <= 0 || ry <= 0) return;
    Brush brush(CreateSolidBrush(colour));
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
         ++y) {
        double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1) continue;
        double half = rx * std::sqrt(1 - dy * dy);
        int left = static_cast<int>(std::ceil(cx - half - 0.5));
        int right = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        if (right <= left) continue;
        RECT row{left, y, right, y + 1};
        FillRect(dc, &row, brush.get());
    }
}

void PaintEllipses(HDC dc, const RECT& inner, Rgb from, Rgb to) {
    auto colours = GradientColours(from, to);
    double cx = inner.left + Width(inner) / 2.0, cy = inner.top + Height(inner) / 2.0;
    for (int i = kGradientSteps - 1; i >= 0; --i) {
        HalfAxes axes = EllipseHalfAxes(i, Width(inner), Height(inner));
        FillEllipse(dc, cx, cy, axes.rx, axes.ry, Ref(colours[i]));
    }
}

void PaintBands(HDC dc, const RECT& inner, Rgb from, Rgb to) {
    auto colours = GradientColours(from, to);
    for (int i = 0; i < kGradientSteps; ++i) {
        Band band = GradientBand(i, Height(inner));
        if (band.bottom > band.top) {
            FillSolid(dc, {inner.left, inner.top + band.top, inner.right, inner.top + band.bottom},
                      Ref(colours[i]));
        }
    }
}

void PaintCaption(HDC dc, const RECT& inner, const FillFace& face) {
    if (face.font) SelectObject(dc, face.font);
    std::vector<std::wstring> lines = WrapWords(dc, face.caption, Width(inner));
    int lineHeight = TextSize(dc, L"").cy;
    int y = inner.top + (Height(inner) - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const std::wstring& line : lines) {
        int x = inner.left + (Width(inner) - TextSize(dc, line).cx) / 2;
        DrawTextPasses(dc, x, y, line, face.passes);
        y += lineHeight;
    }
}

}  // namespace

void PaintFill(HDC dc, const RECT& r, const FillFace& face, const Bevel& bevel) {
    SavedDc saved(dc);
    RECT inner = PaintEdges(dc, r, face.edges, bevel);
    if (Width(inner) <= 0 || Height(inner) <= 0) return;
    IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    if (face.style == FillStyle::Elliptic) PaintEllipses(dc, inner, face.from, face.to);
    if (face.style == FillStyle::Vertical) PaintBands(dc, inner, face.from, face.to);
    if (!face.caption.empty()) PaintCaption(dc, inner, face);
}

}  // namespace bw::draw
