#include "preview.h"

#include <cmath>
#include <string>

namespace bw::tools {
namespace {

constexpr Rgb kFace{0xC0, 0xC0, 0xC0};
constexpr Rgb kHighlight{0xFF, 0xFF, 0xFF};
constexpr Rgb kShadow{0x80, 0x80, 0x80};
constexpr Rgb kGap{0x40, 0x40, 0x40};

int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

// The buttons' rest look, with the classic system colours: the top-left pixel's colour
// stays, every other pixel falls into one of four tones around the mean brightness.
Picture FourTone(const Picture& image) {
    const Rgb kept = image.At(0, 0);
    long sum = 0, count = 0;
    for (const Rgb& p : image.pixels) {
        if (!(p == kept)) sum += Brightness(p), ++count;
    }
    const double mean = count ? static_cast<double>(sum) / count : 0;
    const long b = -std::lround(200 - mean);
    Picture out = image;
    for (Rgb& p : out.pixels) {
        if (p == kept) continue;
        const int s = Brightness(p);
        p = s > b + 550   ? Rgb{0xFF, 0xFF, 0xFF}
            : s > b + 250 ? kHighlight
            : s > b + 50  ? kShadow
                          : Rgb{0, 0, 0};
    }
    return out;
}

}  // namespace

std::vector<uint8_t> PreviewSheet(const Picture& picture, int scale) {
    std::vector<Picture> panels;
    for (int i = 0; i < picture.images; ++i) panels.push_back(ImageOf(picture, i));
    panels.push_back(FourTone(panels[0]));

    const int cell = picture.width * scale, gap = scale;
    const int width = static_cast<int>(panels.size()) * (cell + gap) + gap;
    const int height = picture.height * scale + 2 * gap;
    std::vector<Rgb> sheet(static_cast<size_t>(width) * height, kGap);
    for (size_t n = 0; n < panels.size(); ++n) {
        const Picture& image = panels[n];
        const Rgb key = KeyColour(image);
        const int left = gap + static_cast<int>(n) * (cell + gap);
        for (int y = 0; y < image.height * scale; ++y) {
            for (int x = 0; x < cell; ++x) {
                const Rgb& p = image.At(x / scale, y / scale);
                sheet[(gap + y) * width + left + x] = p == key ? kFace : p;
            }
        }
    }

    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    for (const Rgb& p : sheet) out.insert(out.end(), {p.r, p.g, p.b});
    return out;
}

}  // namespace bw::tools
