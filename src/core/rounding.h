#pragma once
// Integer rounding as Windows' MulDiv does it: to nearest, halves away from zero. Every
// "rounded" figure of the looks and the scaling goes through this one rule.
#include <cstdint>

namespace bw {

// num / den rounded to nearest, halves away from zero. den must not be 0.
constexpr std::int64_t RoundedQuotient(std::int64_t num, std::int64_t den) {
    std::int64_t quotient = num / den;
    std::int64_t remainder = num % den;
    std::int64_t twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    std::int64_t absDen = den < 0 ? -den : den;
    if (twiceRemainder >= absDen) quotient += ((num < 0) != (den < 0)) ? -1 : 1;
    return quotient;
}

}  // namespace bw
