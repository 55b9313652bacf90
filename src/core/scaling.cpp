#include "core/scaling.h"

#include <cstdint>
#include <limits>

#include "core/rounding.h"

namespace bw {

int MulDivRound(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t result = RoundedQuotient(std::int64_t{a} * b, c);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

int ScaleFontHeight(int height, int screenPpi) {
    return MulDivRound(height, screenPpi, kDesignPixelsPerInch);
}

int ScaleDimension(int value, int textHeight) {
    return MulDivRound(value, textHeight, kDesignTextHeight);
}

}  // namespace bw
