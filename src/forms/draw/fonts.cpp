#include "forms/draw/fonts.h"

#include <algorithm>

namespace bw::draw {
namespace {

Font Create(std::wstring_view face, int height, int weight, int tenthsOfDegree) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // In the compatible graphics mode the characters' orientation is meant to equal the
    // escapement; give both so no implementation has to guess.
    lf.lfEscapement = tenthsOfDegree;
    lf.lfOrientation = tenthsOfDegree;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    size_t n = std::min(face.size(), size_t{LF_FACESIZE - 1});
    std::copy_n(face.data(), n, lf.lfFaceName);
    return Font(CreateFontIndirectW(&lf));
}

bool IsTrueType(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    bool trueType = GetTextMetricsW(screen, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return trueType;
}

}  // namespace

Font CreateRotatedFont(std::wstring_view face, int height, int weight, int tenthsOfDegree) {
    Font font = Create(face, height, weight, tenthsOfDegree);
    if (font && IsTrueType(font.get())) return font;
    return Create(L"Arial", height, weight, tenthsOfDegree);
}

}  // namespace bw::draw
