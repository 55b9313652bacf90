#include "core/four_tone.h"

#include <cassert>
#include <cstdint>

#include "core/rounding.h"

namespace bw {
namespace {

int Brightness(Rgb c) { return c.r + c.g + c.b; }

}  // namespace

std::vector<Rgb> FourTone(const std::vector<Rgb>& pixels, [[maybe_unused]] int width,
                          [[maybe_unused]] int height, Rgb highlight, Rgb shadow) {
    assert(width >= 0 && height >= 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<Rgb> result = pixels;
    if (pixels.empty()) return result;

    const Rgb background = pixels.front();
    std::int64_t sum = 0, count = 0;
    for (Rgb p : pixels) {
        if (p == background) continue;
        sum += Brightness(p);
        ++count;
    }
    if (count == 0) return result;

    // round(200 - a) with a = sum / count, kept exact so that a half rounds the same way
    // whatever the image size.
    const std::int64_t b = -RoundedQuotient(200 * count - sum, count);
    for (Rgb& p : result) {
        if (p == background) continue;
        const int s = Brightness(p);
        if (s > b + 550)
            p = Rgb{255, 255, 255};
        else if (s > b + 250)
            p = highlight;
        else if (s > b + 50)
            p = shadow;
        else
            p = Rgb{0, 0, 0};
    }
    return result;
}

Rgb TransparentColour(const std::vector<Rgb>& pixels, int width, int height) {
    assert(pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (width <= 0 || height <= 0 || pixels.empty()) return Rgb{0, 0, 0};
    return pixels[static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(width)];
}

}  // namespace bw
