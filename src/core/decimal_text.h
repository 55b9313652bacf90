#pragma once
// A number in plain decimal as UTF-16: no grouping, a "-" for negatives.
#include <string>

namespace bw {

inline std::u16string DecimalText(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace bw
