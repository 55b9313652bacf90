#include "forms/draw/glyph.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/four_tone.h"

namespace bw::draw {
namespace {

Rgb ToRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// A 32-bit top-down DIB section filled from `pixels`, each one passed through `bgr`.
template <class F>
Bitmap MakeBitmap(int width, int height, F&& bgr) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) throw std::runtime_error("CreateDIBSection failed");
    auto* out = static_cast<DWORD*>(bits);
    for (int i = 0; i < width * height; ++i) out[i] = bgr(i);
    return bitmap;
}

DWORD Bgr(Rgb c) { return (DWORD{c.r} << 16) | (DWORD{c.g} << 8) | DWORD{c.b}; }

}  // namespace

Glyph::Glyph(Picture picture) : picture_(std::move(picture)) {
    if (picture_.images < 1 || picture_.width < 1 || picture_.height < 1) {
        throw std::invalid_argument("glyph picture has no image");
    }
    for (int i = 0; i < picture_.images; ++i) {
        images_.push_back(ImageOf(picture_, i));
        colour_.push_back(Render(images_.back().pixels, images_.back()));
    }
}

// The mask comes from the image itself, not from what is shown: the grey rendition may
// turn an opaque pixel into the key colour, and it must still be drawn.
Glyph::Rendition Glyph::Render(const std::vector<Rgb>& shown, const Picture& image) const {
    Rgb key = KeyColour(image);
    Rendition r;
    r.colour = MakeBitmap(image.width, image.height,
                          [&](int i) { return image.pixels[i] == key ? DWORD{0} : Bgr(shown[i]); });
    r.mask = MakeBitmap(image.width, image.height,
                        [&](int i) { return image.pixels[i] == key ? DWORD{0xFFFFFF} : DWORD{0}; });
    return r;
}

const Glyph::Rendition& Glyph::GreyRendition() const {
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (!grey_.colour || highlight != greyHighlight_ || shadow != greyShadow_) {
        const Picture& first = images_.front();
        grey_ = Render(
            FourTone(first.pixels, first.width, first.height, ToRgb(highlight), ToRgb(shadow)),
            first);
        greyHighlight_ = highlight;
        greyShadow_ = shadow;
    }
    return grey_;
}

void Glyph::Draw(HDC dc, int x, int y, GlyphLook look) const {
    const Rendition* r = &colour_.front();
    if (look == GlyphLook::Grey || (look == GlyphLook::Disabled && colour_.size() < 2)) {
        r = &GreyRendition();
    } else if (look == GlyphLook::Disabled) {
        r = &colour_[1];
    }
    MemoryDc source(dc);
    HGDIOBJ old = SelectObject(source.get(), r->mask.get());
    // Both bitmaps are 32-bit, so no monochrome-to-colour conversion (which would take
    // the DC's text and background colours) is involved.
    BitBlt(dc, x, y, width(), height(), source.get(), 0, 0, SRCAND);
    SelectObject(source.get(), r->colour.get());
    BitBlt(dc, x, y, width(), height(), source.get(), 0, 0, SRCPAINT);
    SelectObject(source.get(), old);
}

const Glyph& GlyphResource(int id, HINSTANCE module) {
    if (!module) module = GetModuleHandleW(nullptr);
    static std::map<std::pair<HINSTANCE, int>, std::unique_ptr<Glyph>> cache;
    auto& slot = cache[{module, id}];
    if (!slot) {
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
        HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        if (!data) {
            std::string text = "missing picture resource " + std::to_string(id);
            throw Error(std::u16string(text.begin(), text.end()));
        }
        std::string_view pixelText(static_cast<const char*>(data), SizeofResource(module, found));
        slot = std::make_unique<Glyph>(ParsePicture(pixelText));
    }
    return *slot;
}

}  // namespace bw::draw
