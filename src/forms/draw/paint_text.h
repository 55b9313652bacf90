#pragma once
// Caption drawing shared by the looks: text drawn in several coloured passes at small
// offsets (raised, etched and shadowed captions), measuring, and word wrapping.
#include <windows.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/draw/gdi.h"

namespace bw::draw {

struct TextPass {
    int dx, dy;
    COLORREF colour;
};

// Shadow `depth` pixels right and down, highlight in place, then the text 1 pixel right
// and down.
inline std::vector<TextPass> RaisedPasses(COLORREF text, const Bevel& bevel, int depth = 2) {
    return {{depth, depth, bevel.shadow}, {0, 0, bevel.highlight}, {1, 1, text}};
}
// Highlight 1 pixel right and down, then the grey text in place.
inline std::vector<TextPass> EtchedPasses(const Bevel& bevel) {
    return {{1, 1, bevel.highlight}, {0, 0, GetSysColor(COLOR_GRAYTEXT)}};
}
// Shadow `depth` pixels right and down, then the text in place.
inline std::vector<TextPass> ShadowedPasses(COLORREF text, const Bevel& bevel, int depth = 1) {
    return {{depth, depth, bevel.shadow}, {0, 0, text}};
}
inline std::vector<TextPass> PlainPasses(COLORREF text) { return {{0, 0, text}}; }

// Draws `text` with its top-left corner at (x, y) once per pass, transparently, in the
// font selected into the DC.
void DrawTextPasses(HDC dc, int x, int y, std::wstring_view text, std::span<const TextPass> passes);

// The size of `text` in the DC's selected font and character spacing.
SIZE TextSize(HDC dc, std::wstring_view text);

// Breaks `text` into lines no wider than `maxWidth` in the DC's selected font, at blanks
// and at line breaks. Blanks at a break are dropped; blanks at the start of the text and
// between words of one line are kept. A word wider than `maxWidth` gets a line of its own.
std::vector<std::wstring> WrapWords(HDC dc, std::wstring_view text, int maxWidth);

}  // namespace bw::draw
