#pragma once
// The program's pictures (button glyphs and the main icon) are kept as pixel text, so a
// change to a glyph is a readable diff. The resources carry the text itself; the Windows
// side parses it at run time.
//
// Pixel text:
//
//   # a comment line; blank lines are ignored, trailing blanks and CRs are dropped
//   picture 24 24 images 2          width and height of one image, number of images
//   . = 008080                      palette: a one-character key = RRGGBB (hex)
//   k = 000000
//   ...
//   ........kk..........            then `height` rows of width * images keys each
//
// The palette ends at the first line that is not of the form "K = RRGGBB". A key is any
// printable character except blank, '#' and '='. The images stand side by side in the
// rows: a glyph's first image is its normal look, the second its disabled look. In every
// image the colour of its bottom-left pixel is transparent; draw with that colour nowhere
// else.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/colours.h"

namespace bw {

struct Picture {
    int width = 0;  // of one image
    int height = 0;
    int images = 0;
    std::vector<Rgb> pixels;  // rows top-down, each width * images wide

    const Rgb& At(int x, int y) const { return pixels[y * width * images + x]; }
};

// Throws std::invalid_argument, naming the line and what is wrong, on malformed text.
Picture ParsePicture(std::string_view text);

// One image of a picture, as a picture of its own. Throws std::out_of_range.
Picture ImageOf(const Picture& picture, int index);

// The transparent colour of one image: its bottom-left pixel.
Rgb KeyColour(const Picture& picture, int index = 0);

// A Windows .ico file with one 16-colour entry per picture (each of one image, at most
// 256 x 256): a 4-bit bitmap over the picture's own colours and an AND mask that is set
// where the pixel has the key colour. Throws std::invalid_argument when a picture has
// more than one image or more than 16 colours besides the key colour.
std::vector<uint8_t> WriteIcon(const std::vector<Picture>& sizes);

}  // namespace bw
