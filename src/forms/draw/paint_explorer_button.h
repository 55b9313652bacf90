#pragma once
// The look of an explorer button: flat and transparent at rest, a 1-pixel raised edge
// while hot, a 1-pixel sunken edge while pressed; a glyph with its caption below, the
// two centred as one block.
#include <windows.h>

#include <string_view>

#include "forms/draw/gdi.h"
#include "forms/draw/glyph.h"

namespace bw::draw {

enum class ButtonState { Rest, Hot, Pressed, Disabled };

struct ExplorerButtonFace {
    const Glyph* glyph = nullptr;  // none: the caption alone
    std::wstring_view caption;
    HFONT font = nullptr;
    COLORREF textColour = 0;
    int characterExtra = 0;  // added between characters (-1 draws the caption tighter)
    int captionGap = 0;      // pixels between the glyph and the caption below it
};

// Paints over whatever lies in `r` (the parent's face shows through where nothing is drawn).
void PaintExplorerButton(HDC dc, const RECT& r, const ExplorerButtonFace& face, ButtonState state,
                         const Bevel& bevel);

}  // namespace bw::draw
