#include "forms/draw/fill.h"

#include "forms/definition.h"
#include "forms/draw/caption_effect.h"
#include "forms/draw/paint_fill.h"

namespace bw {
namespace {

draw::Edge EdgeOf(TBevelCut cut) {
    return cut == bvRaised    ? draw::Edge::Raised
           : cut == bvLowered ? draw::Edge::Lowered
                              : draw::Edge::None;
}

Rgb RgbOf(TColor colour) {
    COLORREF c = ColorToRGB(colour);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

}  // namespace

TLMDFill::TLMDFill(TWinControl& parent, const ControlDef& def)
    : TGraphicControl(parent, def),
      bevelOuter_(def.bevelOuter),
      bevelInner_(def.bevelInner),
      bevelWidth_(def.bevelWidth),
      fill_(def.fill),
      gradientFrom_(def.gradientFrom),
      gradientTo_(def.gradientTo),
      textEffect_(def.textEffect),
      textDepth_(def.textDepth) {}

void TLMDFill::Paint(HDC dc, const RECT& rect) {
    draw::Bevel bevel = draw::SystemBevel();
    draw::FillFace face;
    face.style = fill_ == fsEllipseGradient    ? draw::FillStyle::Elliptic
                 : fill_ == fsVerticalGradient ? draw::FillStyle::Vertical
                                               : draw::FillStyle::None;
    face.from = RgbOf(gradientFrom_);
    face.to = RgbOf(gradientTo_);
    face.caption = Caption();
    face.font = Font().Handle();
    face.passes = draw::CaptionPasses(textEffect_, textDepth_, draw::FontColour(Font()), bevel);
    face.edges.clear();
    for (TBevelCut cut : {bevelOuter_, bevelInner_})
        for (int i = 0; i < bevelWidth_; ++i) face.edges.push_back(EdgeOf(cut));
    draw::PaintFill(dc, rect, face, bevel);
}

}  // namespace bw
