#include "core/zero_pack.h"

#include <algorithm>

namespace bw {

namespace {

// One group of up to eight bytes: each byte is written where the next kept byte goes and
// kept only where it is not zero, which costs no branch a byte. Every write stays within
// the group's room: its marks byte and as many bytes as it has.
unsigned char* PackGroup(const unsigned char* in, std::size_t group, unsigned char* out) {
    unsigned char* marks = out++;
    unsigned kept = 0;
    for (std::size_t k = 0; k < group; ++k) {
        const unsigned char byte = in[k];
        const unsigned nonZero = byte != 0;
        *out = byte;
        out += nonZero;
        kept |= nonZero << k;
    }
    *marks = static_cast<unsigned char>(kept);
    return out;
}

}  // namespace

unsigned char* ZeroPack(const unsigned char* in, std::size_t size, unsigned char* out) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) out = PackGroup(in + at, 8, out);
    if (at < size) out = PackGroup(in + at, size - at, out);
    return out;
}

const unsigned char* ZeroUnpack(const unsigned char* in, std::size_t size, unsigned char* out) {
    for (std::size_t at = 0; at < size; at += 8) {
        const unsigned marks = *in++;
        const std::size_t group = std::min<std::size_t>(8, size - at);
        for (std::size_t k = 0; k < group; ++k) out[at + k] = (marks >> k) & 1u ? *in++ : 0;
    }
    return in;
}

}  // namespace bw
