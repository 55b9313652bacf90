#include "forms/draw/paint_frame.h"

namespace bw::draw {

void PaintEtchedFrame(HDC dc, const RECT& r, const Bevel& bevel) {
    FillSolid(dc, r, bevel.face);
    Brush highlight(CreateSolidBrush(bevel.highlight));
    Brush shadow(CreateSolidBrush(bevel.shadow));
    RECT outer{r.left + 1, r.top + 1, r.right, r.bottom};
    FrameRect(dc, &outer, highlight.get());
    RECT inner{r.left, r.top, r.right - 1, r.bottom - 1};
    FrameRect(dc, &inner, shadow.get());
}

void PaintFrame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    if (Width(r) <= 0 || Height(r) <= 0) return;
    FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

RECT PaintEdges(HDC dc, const RECT& r, std::span<const Edge> edges, const Bevel& bevel) {
    RECT inner = r;
    for (Edge edge : edges) {
        if (edge == Edge::None) continue;
        if (edge == Edge::Raised) PaintRaisedFrame(dc, inner, bevel);
        if (edge == Edge::Lowered) PaintLoweredFrame(dc, inner, bevel);
        InflateRect(&inner, -1, -1);
    }
    return inner;
}

}  // namespace bw::draw
