#pragma once
// Sort keys of names in plain ASCII, put together from the keys of their characters, the
// same bytes LCMapStringW(kNameKeyMapping) of the user's locale gives:
// under Wine the mapping costs 0.7 to 1.5 us a name, a fifth to a half of the time a
// large listing spends making its names' keys.
//
// A character is plain when its own key is its primary weights followed by the empty
// diacritic, case and special parts. Every two plain characters that meet in a name are
// first asked of the mapping once, together: where the pair's key is not the two keys'
// primary weights one after the other (a locale that joins the two letters into one, or
// weighs one by the other), names holding that pair go to the mapping.
#include <windows.h>

#include <atomic>
#include <string_view>
#include <vector>

namespace bw {

// How the listing's names are mapped to their sort keys: the keys put together here are
// those of this mapping.
inline constexpr DWORD kNameKeyMapping = LCMAP_SORTKEY | NORM_IGNORECASE;

class AsciiSortKeys {
public:
    // The table for the user's locale, made on first use, under Wine only; null on
    // Windows, whose own mapping is quick.
    static AsciiSortKeys* UnderWine();

    // Appends the key of `name` to `out` and returns true when the name is plain ASCII
    // and every pair in it has been seen to join; otherwise appends nothing. Safe to call
    // from several threads at once.
    bool Append(std::wstring_view name, std::vector<unsigned char>& out);

    // The table for `locale` (tests make them for other locales).
    explicit AsciiSortKeys(LCID locale = LOCALE_USER_DEFAULT);

private:
    static constexpr wchar_t kFirst = 0x20, kLast = 0x7E;
    static constexpr int kCount = kLast - kFirst + 1;
    static constexpr unsigned char kTail[] = {1, 1, 1, 1, 0};

    bool PairJoins(int first, int second);
    int KeyOf(const wchar_t* text, int length, unsigned char* out, int room) const;

    LCID locale_;

    // Each plain character's primary weights: `length` bytes from `bytes`; 0 when the
    // character is not plain.
    struct Weights {
        unsigned char bytes[6];
        unsigned char length;
    };
    Weights weights_[kCount] = {};
    // 0 not asked yet, 1 the pair joins, 2 it does not.
    std::atomic<unsigned char> pairs_[kCount * kCount] = {};
};

}  // namespace bw
