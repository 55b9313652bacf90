#pragma once
// The look of a fill panel: a 2-pixel sunken edge around a gradient, or around nothing
// (the brush-bitmap fill without a bitmap), with a word-wrapped raised caption.
#include <windows.h>

#include <string_view>
#include <vector>

#include "core/colours.h"
#include "forms/draw/gdi.h"
#include "forms/draw/paint_frame.h"
#include "forms/draw/paint_text.h"

namespace bw::draw {

enum class FillStyle {
    None,      // the inside is not painted: what lies under the panel shows through
    Elliptic,  // 16 nested ellipses, the start colour at the centre
    Vertical,  // 16 horizontal bands, the start colour at the top
};

struct FillFace {
    FillStyle style = FillStyle::None;
    Rgb from{}, to{};
    std::wstring_view caption;  // word-wrapped, each line centred, the block centred
    HFONT font = nullptr;
    std::vector<TextPass> passes;
    std::vector<Edge> edges{Edge::Lowered, Edge::Lowered};  // the border, outermost first
};

void PaintFill(HDC dc, const RECT& r, const FillFace& face, const Bevel& bevel);

}  // namespace bw::draw
