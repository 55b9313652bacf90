#pragma once
// The look of a speed button: a raised push button with a glyph and its caption to the
// right, the pair centred, the caption drawn over its own shadow.
#include <windows.h>

#include <string_view>
#include <vector>

#include "forms/draw/gdi.h"
#include "forms/draw/glyph.h"
#include "forms/draw/paint_text.h"

namespace bw::draw {

struct SpeedButtonFace {
    const Glyph* glyph = nullptr;
    std::wstring_view caption;
    HFONT font = nullptr;
    std::vector<TextPass> passes;  // the enabled caption's colours and offsets
    int captionGap = 2;            // pixels between the glyph and the caption right of it
};

void PaintSpeedButton(HDC dc, const RECT& r, const SpeedButtonFace& face, bool pressed,
                      bool enabled, const Bevel& bevel);

}  // namespace bw::draw
