#pragma once
// Colours as plain values, so that pictures and colour rules can be tested natively.
#include <cstdint>

namespace bw {

struct Rgb {
    uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace bw
