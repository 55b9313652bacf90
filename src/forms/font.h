#pragma once
// A font as a control holds it: face, height in screen pixels, weight and colour, with
// its GDI font made on first use and shared by copies.
#include <memory>
#include <string>

#include "forms/types.h"

namespace bw {

class TFont {
public:
    TFont() = default;
    // `height` as CreateFont takes it: negative is the character height in pixels.
    TFont(std::wstring name, int height, bool bold, TColor color = clWindowText);

    const std::wstring& Name() const { return name_; }
    int Height() const { return height_; }
    bool Bold() const { return bold_; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

    // The GDI font; valid as long as this TFont or a copy of it lives.
    HFONT Handle() const;
    // Whether the face GDI actually chose is a TrueType one (rotated text needs one).
    bool IsTrueType() const;
    // The text height (tmHeight) of this font on the screen.
    int TextHeight() const;

private:
    std::wstring name_ = L"MS Sans Serif";
    int height_ = -11;
    bool bold_ = false;
    TColor color_ = clWindowText;
    mutable std::shared_ptr<std::remove_pointer_t<HFONT>> handle_;
};

}  // namespace bw
