#include "forms/draw/shape_label.h"

#include "forms/definition.h"
#include "forms/draw/caption_effect.h"
#include "forms/draw/fonts.h"
#include "forms/draw/paint_shape_label.h"

namespace bw {

TLMDShapeLabel::TLMDShapeLabel(TWinControl& parent, const ControlDef& def)
    : TGraphicControl(parent, def),
      angle_(def.angle),
      textEffect_(def.textEffect),
      textDepth_(def.textDepth),
      shadowDepth_(def.shadowDepth),
      rimWidth_(def.rimWidth),
      cornerPercent_(def.cornerPercent) {}

void TLMDShapeLabel::Paint(HDC dc, const RECT& rect) {
    if (!rotated_) {
        rotated_ = draw::CreateRotatedFont(Font().Name(), Font().Height(),
                                           Font().Bold() ? FW_BOLD : FW_NORMAL, angle_ * 10);
    }
    draw::Bevel bevel = draw::SystemBevel();
    draw::ShapeLabelFace face;
    face.caption = Caption();
    face.font = rotated_.get();
    face.passes = draw::CaptionPasses(textEffect_, textDepth_, draw::FontColour(Font()), bevel);
    face.fill = ColorToRGB(Color());
    face.shadowDepth = shadowDepth_;
    face.rimWidth = rimWidth_;
    face.cornerPercent = cornerPercent_;
    draw::PaintShapeLabel(dc, rect, face, bevel);
}

void TLMDShapeLabel::FontChanged() {
    rotated_.Reset();
    TGraphicControl::FontChanged();
}

}  // namespace bw
