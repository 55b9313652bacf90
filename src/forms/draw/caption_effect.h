#pragma once
// From the controls' settings to the looks' terms: a caption's text effect as drawing
// passes, a font's colour as an RGB value.
#include <vector>

#include "forms/definition.h"
#include "forms/draw/paint_text.h"
#include "forms/font.h"

namespace bw::draw {

inline std::vector<TextPass> CaptionPasses(TTextEffect effect, int depth, COLORREF text,
                                           const Bevel& bevel) {
    switch (effect) {
        case teShadow:
            return ShadowedPasses(text, bevel, depth);
        case teRaised:
            return RaisedPasses(text, bevel, depth);
        default:
            return PlainPasses(text);
    }
}

inline COLORREF FontColour(const TFont& font) {
    return ColorToRGB(font.Color() == clDefault ? clWindowText : font.Color());
}

}  // namespace bw::draw
