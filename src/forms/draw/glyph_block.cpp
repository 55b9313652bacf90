#include "forms/draw/glyph_block.h"

#include "forms/draw/paint_text.h"

namespace bw::draw {

BlockRects GlyphCaptionBlock(HDC dc, const RECT& r, const Glyph* glyph, std::wstring_view caption,
                             int gap, CaptionPlacement placement) {
    const Size glyphSize = glyph ? Size{glyph->width(), glyph->height()} : Size{};
    Size captionSize{};
    if (!caption.empty()) {
        const SIZE text = TextSize(dc, caption);
        captionSize = {text.cx, text.cy};
    }
    return BlockLayout({Width(r), Height(r)}, glyphSize, captionSize, gap, placement);
}

}  // namespace bw::draw
