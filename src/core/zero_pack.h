#pragma once
// A byte string with its zero bytes left out: each group of eight bytes becomes a byte
// that marks the non-zero ones, followed by those. The shell's identifier lists are full
// of zeros (UTF-16 names in Latin script, empty sizes, unused fields), and packed this
// way take about two thirds of their room while a listing is read.
#include <cstddef>

namespace bw {

// The most room ZeroPack can take for `size` bytes.
constexpr std::size_t ZeroPackRoom(std::size_t size) { return size + (size + 7) / 8; }

// Packs bytes [in, in + size) to `out`, which has ZeroPackRoom(size) bytes; returns the
// end of what it wrote.
unsigned char* ZeroPack(const unsigned char* in, std::size_t size, unsigned char* out);

// Unpacks `size` bytes from packed bytes at `in` to `out`; returns the end of what it read.
const unsigned char* ZeroUnpack(const unsigned char* in, std::size_t size, unsigned char* out);

}  // namespace bw
