#pragma once
// A button's glyph and caption placed as one block centred in its rectangle.
#include <windows.h>

#include <string_view>

#include "core/geometry.h"
#include "forms/draw/glyph.h"

namespace bw::draw {

// Where the glyph and the caption go in `r` (see BlockLayout), the caption measured in
// the DC's selected font and character spacing. Either may be missing (no glyph, an empty
// caption): it then takes no room.
BlockRects GlyphCaptionBlock(HDC dc, const RECT& r, const Glyph* glyph, std::wstring_view caption,
                             int gap, CaptionPlacement placement);

}  // namespace bw::draw
