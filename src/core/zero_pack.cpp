#include "core/zero_pack.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

// Which of eight bytes are not zero, bit k for byte k. On a little-endian machine four at
// a time: each byte's top bit set where it is not zero, then the four bits gathered by one
// multiplication (their partial products fall on distinct bits, so nothing carries).
unsigned NonZeroMarks(const unsigned char* in) {
    if constexpr (std::endian::native == std::endian::little) {
        auto four = [](const unsigned char* at) {
            std::uint32_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint32_t tops = (((word & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | word) & 0x80808080u;
            return static_cast<unsigned>(((tops >> 7) * 0x10204080u) >> 28);
        };
        return four(in) | four(in + 4) << 4;
    } else {
        unsigned marks = 0;
        for (unsigned k = 0; k < 8; ++k) marks |= unsigned{in[k] != 0} << k;
        return marks;
    }
}

// The groups most identifier lists are made of go straight through: none kept, all kept
// (ANSI names, dates), and every other byte (UTF-16 names in Latin script).
constexpr unsigned kNone = 0x00, kAll = 0xFF, kEven = 0x55;

unsigned char* PackWholeGroup(const unsigned char* in, unsigned char* out) {
    const unsigned marks = NonZeroMarks(in);
    switch (marks) {
        case kNone:
            *out = 0;
            return out + 1;
        case kAll:
            *out = kAll;
            std::memcpy(out + 1, in, 8);
            return out + 9;
        case kEven:
            out[0] = kEven;
            out[1] = in[0];
            out[2] = in[2];
            out[3] = in[4];
            out[4] = in[6];
            return out + 5;
        default:
            return PackGroup(in, 8, out);
    }
}

const unsigned char* UnpackWholeGroup(const unsigned char* in, unsigned char* out) {
    const unsigned marks = *in++;
    switch (marks) {
        case kNone:
            std::memset(out, 0, 8);
            return in;
        case kAll:
            std::memcpy(out, in, 8);
            return in + 8;
        case kEven:
            for (unsigned k = 0; k < 4; ++k) {
                out[2 * k] = in[k];
                out[2 * k + 1] = 0;
            }
            return in + 4;
        default:
            for (unsigned k = 0; k < 8; ++k) out[k] = (marks >> k) & 1u ? *in++ : 0;
            return in;
    }
}

}  // namespace

unsigned char* ZeroPack(const unsigned char* in, std::size_t size, unsigned char* out) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) out = PackWholeGroup(in + at, out);
    if (at < size) out = PackGroup(in + at, size - at, out);
    return out;
}

const unsigned char* ZeroUnpack(const unsigned char* in, std::size_t size, unsigned char* out) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) in = UnpackWholeGroup(in, out + at);
    if (at < size) {
        const unsigned marks = *in++;
        for (std::size_t k = 0; at + k < size; ++k) out[at + k] = (marks >> k) & 1u ? *in++ : 0;
    }
    return in;
}

}  // namespace bw
