#include "shelllist/ascii_sort_keys.h"

#include <algorithm>
#include <cstring>

#include "winbase/wine.h"

namespace bw {

int AsciiSortKeys::KeyOf(const wchar_t* text, int length, unsigned char* out, int room) const {
    return LCMapStringW(locale_, kNameKeyMapping, text, length, reinterpret_cast<wchar_t*>(out),
                        room);
}

AsciiSortKeys* AsciiSortKeys::UnderWine() {
    static AsciiSortKeys* const table = RunningOnWine() ? new AsciiSortKeys : nullptr;
    return table;
}

AsciiSortKeys::AsciiSortKeys(LCID locale) : locale_(locale) {
    for (int c = 0; c < kCount; ++c) {
        const wchar_t character = static_cast<wchar_t>(kFirst + c);
        unsigned char key[64];
        const int made = KeyOf(&character, 1, key, sizeof key);
        const int primary = made - static_cast<int>(sizeof kTail);
        if (primary <= 0 || primary > static_cast<int>(sizeof weights_[c].bytes) ||
            std::memcmp(key + primary, kTail, sizeof kTail) != 0)
            continue;
        // The primary part ends at the first separator: one inside it would make the
        // key's parts ambiguous.
        if (std::find(key, key + primary, 1) != key + primary ||
            std::find(key, key + primary, 0) != key + primary)
            continue;
        std::memcpy(weights_[c].bytes, key, static_cast<std::size_t>(primary));
        weights_[c].length = static_cast<unsigned char>(primary);
    }
}

bool AsciiSortKeys::PairJoins(int first, int second) {
    std::atomic<unsigned char>& seen = pairs_[first * kCount + second];
    unsigned char state = seen.load(std::memory_order_relaxed);
    if (state == 0) {
        // Two threads may ask for the same pair at once: they get the same answer.
        const wchar_t pair[2] = {static_cast<wchar_t>(kFirst + first),
                                 static_cast<wchar_t>(kFirst + second)};
        unsigned char key[64], joined[64];
        const int made = KeyOf(pair, 2, key, sizeof key);
        const Weights& a = weights_[first];
        const Weights& b = weights_[second];
        std::memcpy(joined, a.bytes, a.length);
        std::memcpy(joined + a.length, b.bytes, b.length);
        std::memcpy(joined + a.length + b.length, kTail, sizeof kTail);
        const int length = a.length + b.length + static_cast<int>(sizeof kTail);
        state = made == length && std::memcmp(key, joined, static_cast<std::size_t>(length)) == 0
                    ? 1
                    : 2;
        seen.store(state, std::memory_order_relaxed);
    }
    return state == 1;
}

bool AsciiSortKeys::Append(std::wstring_view name, std::vector<unsigned char>& out) {
    if (name.empty()) return false;
    std::size_t length = sizeof kTail;
    int previous = -1;
    for (const wchar_t character : name) {
        if (character < kFirst || character > kLast) return false;
        const int c = character - kFirst;
        if (weights_[c].length == 0) return false;
        if (previous >= 0 && !PairJoins(previous, c)) return false;
        length += weights_[c].length;
        previous = c;
    }
    std::size_t at = out.size();
    out.resize(at + length);
    unsigned char* to = out.data() + at;
    for (const wchar_t character : name) {
        const Weights& w = weights_[character - kFirst];
        std::memcpy(to, w.bytes, w.length);
        to += w.length;
    }
    std::memcpy(to, kTail, sizeof kTail);
    return true;
}

}  // namespace bw
