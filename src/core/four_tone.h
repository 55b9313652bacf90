#pragma once
// The explorer buttons' look at rest: a four-tone grey rendition of a glyph image.
#include <vector>

#include "core/colours.h"

namespace bw {

// Maps an image (width * height pixels, rows top-down) to white, highlight, shadow and
// black by each pixel's brightness s = R + G + B relative to the image's mean brightness.
// Pixels of the top-left pixel's colour (the glyph's background) keep their colour and
// stay out of the mean. With a the mean of s over the other pixels and
// b = -round(200 - a), a pixel becomes white if s > b + 550, highlight if s > b + 250,
// shadow if s > b + 50 and black otherwise.
std::vector<Rgb> FourTone(const std::vector<Rgb>& pixels, int width, int height, Rgb highlight,
                          Rgb shadow);

// The colour drawn as transparent in a glyph image: its bottom-left pixel's (black for an
// empty image).
Rgb TransparentColour(const std::vector<Rgb>& pixels, int width, int height);

}  // namespace bw
