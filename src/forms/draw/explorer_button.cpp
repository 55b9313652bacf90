#include "forms/draw/explorer_button.h"

#include "forms/definition.h"
#include "forms/draw/caption_effect.h"

namespace bw {

TLMDExplorerButton::TLMDExplorerButton(TWinControl& parent, const ControlDef& def)
    : TGraphicControl(parent, def), spacing_(def.spacing), charSpacing_(def.charSpacing) {
    if (def.glyph) glyph_ = &draw::GlyphResource(def.glyph);
}

draw::ButtonState TLMDExplorerButton::State() const {
    if (!Enabled()) return draw::ButtonState::Disabled;
    if (down_) return downInside_ ? draw::ButtonState::Pressed : draw::ButtonState::Rest;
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

void TLMDExplorerButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        down_ = true;
        downInside_ = Inside(x, y);
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TLMDExplorerButton::MouseMove(TShiftState shift, int x, int y) {
    if (down_ && downInside_ != Inside(x, y)) {
        downInside_ = !downInside_;
        Invalidate();
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TLMDExplorerButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft || !down_) {
        TGraphicControl::MouseUp(button, shift, x, y);
        return;
    }
    downInside_ = Inside(x, y);
    // The pressed look must be on the screen before the handler runs, not merely due.
    if (downInside_) Repaint();
    struct Release {
        TLMDExplorerButton& button;
        ~Release() {
            button.down_ = button.downInside_ = false;
            button.Invalidate();
        }
    } release{*this};
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TLMDExplorerButton::EnabledChanged() {
    down_ = downInside_ = false;
    TGraphicControl::EnabledChanged();
}

}  // namespace bw
