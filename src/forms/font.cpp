#include "forms/font.h"

namespace bw {

TFont::TFont(std::wstring name, int height, bool bold, TColor color)
    : name_(std::move(name)), height_(height), bold_(bold), color_(color) {}

HFONT TFont::Handle() const {
    if (!handle_) {
        LOGFONTW lf{};
        lf.lfHeight = height_;
        lf.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
        HFONT font = CreateFontIndirectW(&lf);
        if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        handle_.reset(font, [](HFONT f) { DeleteObject(f); });
    }
    return handle_.get();
}

namespace {
TEXTMETRICW MetricsOf(HFONT font) {
    TEXTMETRICW tm{};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm;
}
}  // namespace

bool TFont::IsTrueType() const {
    return (MetricsOf(Handle()).tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

int TFont::TextHeight() const { return MetricsOf(Handle()).tmHeight; }

}  // namespace bw
