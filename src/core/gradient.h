#pragma once
// The About window's gradient fill panels: 16 colour steps drawn inside a 2-pixel border,
// as nested ellipses (LMDFill2) or as horizontal bands (LMDFill3).
#include <array>

#include "core/colours.h"
#include "core/geometry.h"

namespace bw {

inline constexpr int kGradientSteps = 16;
inline constexpr int kFillBorder = 2;

// Entry i per channel: start + (end - start) * i / 15, the division rounded to nearest.
std::array<Rgb, kGradientSteps> GradientColours(Rgb start, Rgb end);

// The area a fill panel paints: its size less the border on every side.
Size FillInnerSize(Size control);

// Half-axes of ellipse i, centred on the inner rectangle of innerW x innerH:
// round(((i + 1) * W / 16) * 5 / 7), and likewise with H, taken exactly before rounding.
struct HalfAxes {
    int rx = 0, ry = 0;
    friend bool operator==(const HalfAxes&, const HalfAxes&) = default;
};
HalfAxes EllipseHalfAxes(int i, int innerW, int innerH);

// Rows of band i in the inner rectangle: from i * H / 16 up to (not including)
// (i + 1) * H / 16, integer division, so the 16 bands cover every row once.
struct Band {
    int top = 0, bottom = 0;
    friend bool operator==(const Band&, const Band&) = default;
};
Band GradientBand(int i, int innerH);

}  // namespace bw
