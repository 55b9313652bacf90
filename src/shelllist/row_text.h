#pragma once
// A row's text drawn as DrawText draws it, without DrawText's own cost where that is sure.
//
// Under Wine DrawText asks for the font's metrics, the DC's mapping and the line's extent
// before it draws: a quarter of a details screen's paint. A text that fits its rectangle
// on one line is measured with the one GetTextExtentExPoint DrawText makes for it and
// drawn with the ExtTextOut DrawText then makes; any other text, and flags other than
// those below, go to DrawText itself.
#include <windows.h>

namespace bw {

// `flags`: DT_NOPREFIX, with any of DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM,
// DT_SINGLELINE, DT_WORDBREAK, DT_EDITCONTROL, DT_WORD_ELLIPSIS and DT_END_ELLIPSIS.
void DrawRowText(HDC dc, const wchar_t* text, RECT rect, UINT flags);

}  // namespace bw
