#pragma once
// The small value types of the form layer: colours, cursors, alignment, shift state.
// Spelled as the VCL spells them so that window definitions read like the designs they
// come from.
#include <windows.h>

#include <cstdint>

namespace bw {

// A colour: either a fixed RGB value (0x00BBGGRR, as COLORREF) or a system colour, which
// is 0x80000000 | the COLOR_* index and follows the user's scheme.
using TColor = std::uint32_t;

constexpr TColor SystemColor(int index) { return 0x80000000u | static_cast<TColor>(index); }
constexpr bool IsSystemColor(TColor c) { return (c & 0x80000000u) != 0; }

constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;

// "Not given": the kind's own default (the parent's colour, the window-text colour...).
constexpr TColor clDefault = 0x20000000;

// The RGB value a colour stands for now.
COLORREF ColorToRGB(TColor color);

enum TCursor { crDefault, crArrow, crHandPoint, crIBeam, crHourGlass, crCross, crNo };
HCURSOR LoadCursorOf(TCursor cursor);  // nullptr for crDefault

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taCenter, taRightJustify };
enum TBevelCut { bvNone, bvLowered, bvRaised };
// Where a button's glyph sits relative to its caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TPosition { poDesigned, poScreenCenter };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state of a mouse or key event, a set of these flags.
using TShiftState = unsigned;
enum : TShiftState {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
// The shift state from a mouse message's wParam (MK_* flags) and the Alt key.
TShiftState ShiftStateFromMouse(WPARAM keys);

}  // namespace bw
