#pragma once
// Button glyphs: the program's pixel-text pictures made into bitmaps that draw with the
// transparent colour of each image left out.
#include <windows.h>

#include <vector>

#include "core/picture.h"
#include "forms/draw/gdi.h"

namespace bw::draw {

enum class GlyphLook {
    Colour,    // the first image as it is
    Grey,      // the four-tone grey rendition of the first image
    Disabled,  // the second image (the grey rendition when there is none)
};

class Glyph {
public:
    // Throws std::invalid_argument when the picture has no image.
    explicit Glyph(Picture picture);
    Glyph(const Glyph&) = delete;
    Glyph& operator=(const Glyph&) = delete;

    int width() const { return picture_.width; }
    int height() const { return picture_.height; }
    int images() const { return picture_.images; }

    // Draws one look with its top-left corner at (x, y) of the DC's logical space.
    void Draw(HDC dc, int x, int y, GlyphLook look) const;

private:
    struct Rendition {
        Bitmap colour;  // transparent pixels black, for SRCPAINT
        Bitmap mask;    // white where transparent, black elsewhere, for SRCAND
    };
    Rendition Render(const std::vector<Rgb>& shown, const Picture& image) const;
    const Rendition& GreyRendition() const;

    Picture picture_;
    std::vector<Picture> images_;
    std::vector<Rendition> colour_;
    // The grey look depends on the system's 3-D colours; it is made again when they change.
    mutable Rendition grey_;
    mutable COLORREF greyHighlight_ = CLR_INVALID, greyShadow_ = CLR_INVALID;
};

// The glyph kept as pixel text in RCDATA resource `id` of `module` (the exe when null),
// parsed on first use and kept for the rest of the run. Throws bw::Error when the
// resource is missing, std::invalid_argument when its text is malformed.
const Glyph& GlyphResource(int id, HINSTANCE module = nullptr);

}  // namespace bw::draw
