#include "forms/draw/explorer_button.h"

#include "forms/definition.h"
#include "forms/draw/caption_effect.h"

namespace bw {

TLMDExplorerButton::TLMDExplorerButton(TWinControl& parent, const ControlDef& def)
    : TPushGraphicControl(parent, def), spacing_(def.spacing), charSpacing_(def.charSpacing) {
    if (def.glyph) glyph_ = &draw::GlyphResource(def.glyph);
}

draw::ButtonState TLMDExplorerButton::State() const {
    if (!Enabled()) return draw::ButtonState::Disabled;
    if (Down()) return DownInside() ? draw::ButtonState::Pressed : draw::ButtonState::Rest;
    if (MouseInside() && IsFormActive()) return draw::ButtonState::Hot;
    return draw::ButtonState::Rest;
}

void TLMDExplorerButton::Paint(HDC dc, const RECT& rect) {
    draw::ExplorerButtonFace face;
    face.glyph = glyph_;
    face.caption = Caption();
    face.font = Font().Handle();
    face.textColour = draw::FontColour(Font());
    face.characterExtra = charSpacing_;
    face.captionGap = spacing_;
    draw::PaintExplorerButton(dc, rect, face, State(), draw::SystemBevel());
}

}  // namespace bw
