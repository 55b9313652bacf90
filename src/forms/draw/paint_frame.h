#pragma once
// Frames and edges of the owner-drawn controls, pixel-exact.
#include <windows.h>

#include <span>

#include "forms/draw/gdi.h"

namespace bw::draw {

// The toolbar strip: the face colour over all of `r`, a highlight outline through its
// second pixel to its last, then a shadow outline through its first pixel to its last but
// one, drawn last so the shadow wins where the two cross.
void PaintEtchedFrame(HDC dc, const RECT& r, const Bevel& bevel);

// A 1-pixel frame on the edge of `r`: `topLeft` along the top and left, `bottomRight`
// along the bottom and right, the latter taking the top-right and bottom-left corners.
void PaintFrame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);

inline void PaintRaisedFrame(HDC dc, const RECT& r, const Bevel& bevel) {
    PaintFrame(dc, r, bevel.highlight, bevel.shadow);
}
inline void PaintLoweredFrame(HDC dc, const RECT& r, const Bevel& bevel) {
    PaintFrame(dc, r, bevel.shadow, bevel.highlight);
}

enum class Edge { None, Raised, Lowered };

// One 1-pixel frame per edge, the first outermost. Returns the rectangle inside them.
RECT PaintEdges(HDC dc, const RECT& r, std::span<const Edge> edges, const Bevel& bevel);

// Two nested lowered 1-pixel frames: a 2-pixel sunken edge.
inline RECT PaintSunkenEdge2(HDC dc, const RECT& r, const Bevel& bevel) {
    const Edge edges[] = {Edge::Lowered, Edge::Lowered};
    return PaintEdges(dc, r, edges, bevel);
}

}  // namespace bw::draw
