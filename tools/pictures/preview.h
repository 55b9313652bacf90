#pragma once
// A review sheet of a picture, as a binary PPM: its images side by side on the
// button-face colour, scaled up, followed for a glyph by the grey rendition the explorer
// buttons show at rest, so a reviewer sees all the looks a button will have.
#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace bw::tools {

std::vector<uint8_t> PreviewSheet(const Picture& picture, int scale);

}  // namespace bw::tools
