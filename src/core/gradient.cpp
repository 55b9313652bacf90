#include "core/gradient.h"

#include <algorithm>
#include <cstdint>

#include "core/rounding.h"

namespace bw {
namespace {

std::uint8_t Step(std::uint8_t start, std::uint8_t end, int i) {
    const int last = kGradientSteps - 1;
    return static_cast<std::uint8_t>(start + RoundedQuotient((end - start) * i, last));
}

// ((i + 1) * size / 16) * 5 / 7 == (i + 1) * size * 5 / 112.
int HalfAxis(int i, int size) {
    return static_cast<int>(
        RoundedQuotient(std::int64_t{i + 1} * size * 5, std::int64_t{kGradientSteps} * 7));
}

}  // namespace

std::array<Rgb, kGradientSteps> GradientColours(Rgb start, Rgb end) {
    std::array<Rgb, kGradientSteps> colours;
    for (int i = 0; i < kGradientSteps; ++i)
        colours[i] = Rgb{Step(start.r, end.r, i), Step(start.g, end.g, i), Step(start.b, end.b, i)};
    return colours;
}

Size FillInnerSize(Size control) {
    return Size{std::max(0, control.width - 2 * kFillBorder),
                std::max(0, control.height - 2 * kFillBorder)};
}

HalfAxes EllipseHalfAxes(int i, int innerW, int innerH) {
    return HalfAxes{HalfAxis(i, innerW), HalfAxis(i, innerH)};
}

Band GradientBand(int i, int innerH) {
    return Band{i * innerH / kGradientSteps, (i + 1) * innerH / kGradientSteps};
}

}  // namespace bw
