#pragma once
// A 32-bit hash of an item's key (its parsing name), kept on every listed item in place of
// the name itself: the partial refresh pairs items by it and confirms each pair exactly.
// FNV-1a over the UTF-16 units, then a finalizer that spreads every bit into the low ones
// a power-of-two table uses.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bw {

// Spreads every bit of a hash into the low ones a power-of-two table uses.
constexpr std::uint32_t SpreadHash(std::uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

template <class Char>
constexpr std::uint32_t HashKey(const Char* text, std::size_t length) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<std::uint32_t>(text[i]) & 0xFFFFu;
        hash = (hash ^ (unit & 0xFFu)) * 16777619u;
        hash = (hash ^ (unit >> 8)) * 16777619u;
    }
    return SpreadHash(hash);
}

// A 32-bit hash of raw bytes (an identifier list compared byte for byte), taken four
// bytes at a time, with the same finalizer.
inline std::uint32_t HashBytes(const unsigned char* bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(size);
    std::size_t at = 0;
    for (; at + 4 <= size; at += 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes + at, 4);
        hash = (std::rotl(hash, 5) ^ word) * 0x9E3779B1u;
    }
    for (; at < size; ++at) hash = (std::rotl(hash, 5) ^ bytes[at]) * 0x9E3779B1u;
    return SpreadHash(hash);
}

}  // namespace bw
