#include "core/geometry.h"

#include <algorithm>

namespace bw {
namespace {

bool IsEmpty(Size s) { return s.width <= 0 || s.height <= 0; }

Rect At(int left, int top, Size s) { return Rect{left, top, left + s.width, top + s.height}; }

}  // namespace

Rect Offset(const Rect& rect, int dx, int dy) {
    return Rect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

ShapeLabelLayout ShapeLabelGeometry(int width, int height) {
    const int shapeWidth = std::max(0, width - kShapeShadowOffset);
    const int shapeHeight = std::max(0, height - kShapeShadowOffset);
    ShapeLabelLayout layout;
    layout.shape = Rect{0, 0, shapeWidth, shapeHeight};
    layout.shadow = Offset(layout.shape, kShapeShadowOffset, kShapeShadowOffset);
    layout.corner = std::min(shapeWidth, shapeHeight) / 2;
    return layout;
}

BlockRects BlockLayout(Size container, Size glyph, Size caption, int gap,
                       CaptionPlacement placement) {
    if (IsEmpty(glyph) || IsEmpty(caption)) gap = 0;
    if (IsEmpty(glyph)) glyph = Size{};
    if (IsEmpty(caption)) caption = Size{};

    const bool below = placement == CaptionPlacement::Below;
    const Size block =
        below ? Size{std::max(glyph.width, caption.width), glyph.height + gap + caption.height}
              : Size{glyph.width + gap + caption.width, std::max(glyph.height, caption.height)};
    const int left = (container.width - block.width) / 2;
    const int top = (container.height - block.height) / 2;

    if (below)
        return BlockRects{
            At(left + (block.width - glyph.width) / 2, top, glyph),
            At(left + (block.width - caption.width) / 2, top + glyph.height + gap, caption)};
    return BlockRects{
        At(left, top + (block.height - glyph.height) / 2, glyph),
        At(left + glyph.width + gap, top + (block.height - caption.height) / 2, caption)};
}

}  // namespace bw
