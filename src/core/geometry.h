#pragma once
// Layout of the owner-drawn controls as plain rectangles: the core places glyphs, captions
// and shapes, the Windows side only draws them.

namespace bw {

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive, as in a Windows RECT.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

Rect Offset(const Rect& rect, int dx, int dy);

// The vertical label: a rounded rectangle 6 pixels smaller than the control, its solid
// shadow 6 pixels right and down, and the size of the corner ellipse (both axes): half the
// shape's shorter side.
struct ShapeLabelLayout {
    Rect shape;
    Rect shadow;
    int corner = 0;
};
inline constexpr int kShapeShadowOffset = 6;
ShapeLabelLayout ShapeLabelGeometry(int width, int height);

// Glyph and caption of an explorer button as one block centred in the button. Below: the
// caption is centred under the glyph, gap pixels beneath it. Right: the caption sits gap
// pixels right of the glyph, both centred vertically on each other. An empty glyph or
// caption (zero width or height) takes no room and no gap.
enum class CaptionPlacement { Below, Right };
struct BlockRects {
    Rect glyph;
    Rect caption;
};
BlockRects BlockLayout(Size container, Size glyph, Size caption, int gap,
                       CaptionPlacement placement);

}  // namespace bw
