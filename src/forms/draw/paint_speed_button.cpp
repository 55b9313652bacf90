#include "forms/draw/paint_speed_button.h"

#include "core/geometry.h"
#include "forms/draw/glyph_block.h"
#include "forms/draw/paint_text.h"

namespace bw::draw {

void PaintSpeedButton(HDC dc, const RECT& r, const SpeedButtonFace& face, bool pressed,
                      bool enabled, const Bevel& bevel) {
    SavedDc saved(dc);
    RECT frame = r;
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (face.font) SelectObject(dc, face.font);

    const BlockRects block = GlyphCaptionBlock(dc, r, face.glyph, face.caption, face.captionGap,
                                               CaptionPlacement::Right);
    int shift = pressed ? 1 : 0;
    int x = r.left + shift, y = r.top + shift;
    if (face.glyph) {
        face.glyph->Draw(dc, x + block.glyph.left, y + block.glyph.top,
                         enabled ? GlyphLook::Colour : GlyphLook::Disabled);
    }
    if (!face.caption.empty()) {
        DrawTextPasses(dc, x + block.caption.left, y + block.caption.top, face.caption,
                       enabled ? face.passes : EtchedPasses(bevel));
    }
}

}  // namespace bw::draw
