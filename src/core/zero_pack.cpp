#include "core/zero_pack.h"

#include <algorithm>

namespace bw {

unsigned char* ZeroPack(const unsigned char* in, std::size_t size, unsigned char* out) {
    for (std::size_t at = 0; at < size; at += 8) {
        unsigned char& marks = *out++;
        marks = 0;
        const std::size_t group = std::min<std::size_t>(8, size - at);
        for (std::size_t k = 0; k < group; ++k) {
            if (in[at + k] == 0) continue;
            marks = static_cast<unsigned char>(marks | (1u << k));
            *out++ = in[at + k];
        }
    }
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
