#pragma once
// A row's text drawn as DrawText draws it, without DrawText's own cost where that is sure.
//
// Under Wine DrawText asks for the font's metrics, the DC's mapping and the line's extent
// before it draws: a quarter of a details screen's paint. A text that fits its rectangle
// on one line, and a single line too wide that ends in an ellipsis, are measured as
// DrawText measures them (the texts of a list repeat from row to row and from paint to
// paint, so the results are kept) and drawn with the ExtTextOut DrawText then makes; any
// other text, and flags other than those below, go to DrawText itself.
#include <windows.h>

#include <string>
#include <unordered_map>

namespace bw {

// The extents of texts in the font of the paint, and the lines that end in an ellipsis,
// kept by text until the font changes.
class TextExtents {
public:
    // As GetTextExtentExPoint gives it for the whole text in the DC's font; false when
    // it cannot be had.
    bool Of(HDC dc, const wchar_t* text, int length, SIZE& extent);
    // The single line DrawText draws for a text too wide for `width` with an end or word
    // ellipsis (TEXT_Ellipsify: the longest start of the text that fits with "..."
    // after it, found with the same extent calls), and its extent.
    bool Ellipsified(HDC dc, const wchar_t* text, int length, int width, std::wstring& line,
                     SIZE& extent);

private:
    struct Line {
        std::wstring text;
        SIZE extent;
    };
    bool SameFont(HDC dc);

    HFONT font_ = nullptr;
    std::unordered_map<std::wstring, SIZE> known_;
    std::unordered_map<std::wstring, Line> ellipsified_;  // by the width, then the text
};

// `flags`: DT_NOPREFIX, with any of DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM,
// DT_SINGLELINE, DT_WORDBREAK, DT_EDITCONTROL, DT_WORD_ELLIPSIS and DT_END_ELLIPSIS.
void DrawRowText(HDC dc, const wchar_t* text, RECT rect, UINT flags, TextExtents& extents);

}  // namespace bw
