#pragma once
// Window definitions are laid out at 96 pixels per inch with a window font 13 pixels high;
// on another screen the fonts follow the pixels per inch and the positions and sizes follow
// the real text height.

namespace bw {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero, as
// Windows' MulDiv: -1 when c is 0 or the result does not fit in an int.
int MulDivRound(int a, int b, int c);

// A font height of a window definition (negative: character height in pixels) for a
// screen of screenPpi pixels per inch.
int ScaleFontHeight(int height, int screenPpi);

// A position or size of a window definition for a window font whose text is textHeight
// pixels high.
int ScaleDimension(int value, int textHeight);

}  // namespace bw
