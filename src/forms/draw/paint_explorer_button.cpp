#include "forms/draw/paint_explorer_button.h"

#include "core/geometry.h"
#include "forms/draw/glyph_block.h"
#include "forms/draw/paint_frame.h"
#include "forms/draw/paint_text.h"

namespace bw::draw {

void PaintExplorerButton(HDC dc, const RECT& r, const ExplorerButtonFace& face, ButtonState state,
                         const Bevel& bevel) {
    SavedDc saved(dc);
    if (face.font) SelectObject(dc, face.font);
    SetTextCharacterExtra(dc, face.characterExtra);

    if (state == ButtonState::Hot) PaintRaisedFrame(dc, r, bevel);
    if (state == ButtonState::Pressed) PaintLoweredFrame(dc, r, bevel);
    int shift = state == ButtonState::Pressed ? 1 : 0;

    const BlockRects block = GlyphCaptionBlock(dc, r, face.glyph, face.caption, face.captionGap,
                                               CaptionPlacement::Below);
    int x = r.left + shift, y = r.top + shift;

    if (face.glyph) {
        GlyphLook look = state == ButtonState::Rest       ? GlyphLook::Grey
                         : state == ButtonState::Disabled ? GlyphLook::Disabled
                                                          : GlyphLook::Colour;
        face.glyph->Draw(dc, x + block.glyph.left, y + block.glyph.top, look);
    }
    if (!face.caption.empty()) {
        x += block.caption.left;
        y += block.caption.top;
        if (state == ButtonState::Disabled) {
            DrawTextPasses(dc, x, y, face.caption, EtchedPasses(bevel));
        } else {
            TextPass plain{0, 0, face.textColour};
            DrawTextPasses(dc, x, y, face.caption, {&plain, 1});
        }
    }
}

}  // namespace bw::draw
