#pragma once
// Fonts the looks need beyond the forms layer's own: rotated captions.
#include <windows.h>

#include <string_view>

#include "forms/draw/gdi.h"

namespace bw::draw {

// `face` at `height` (negative: character height in pixels) and `weight`, rotated by
// `tenthsOfDegree` counter-clockwise. GDI rotates only TrueType faces, so when `face`
// does not give one, "Arial" is used.
Font CreateRotatedFont(std::wstring_view face, int height, int weight, int tenthsOfDegree);

}  // namespace bw::draw
