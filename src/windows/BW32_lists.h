#pragma once
// The browser window's two drop-down lists as the boxes hold them. The core keeps the same
// lists (the navigation table is keyed by position in its list); the checks below keep
// the two copies identical, entry for entry.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/navigation.h"

namespace BW32 {

// ch2, unsorted: the stored order is the key of the navigation table.
inline constexpr const wchar_t* kNavigationItems[] = {
    L"AppData", L"Control panels", L"Desktop",   L"Drives",  L"Favorites",
    L"Fonts",   L"Personal",       L"Programs",  L"Recent",  L"Recycle bin",
    L"Send to", L"Start menu",     L"Templates", L"Windows", L"Windows\\System",
};

// PTCombobox1, sorted without regard to case by the box itself; listed here already in
// that order, so "ALL" is entry 0.
inline constexpr const wchar_t* kExtensionItems[] = {
    L"ALL", L"BAT", L"BMP", L"DAT", L"DLL", L"DOC", L"EXE", L"GIF", L"HLP",
    L"ICO", L"INI", L"JPG", L"LIC", L"LOG", L"OCX", L"REG", L"RLE", L"RTF",
    L"SCR", L"TXT", L"URL", L"VXD", L"W95", L"WMF", L"WRI",
};

namespace detail {
template <std::size_t N>
constexpr bool SameEntries(const wchar_t* const (&items)[N],
                           const std::array<std::u16string_view, N>& entries) {
    for (std::size_t i = 0; i < N; ++i) {
        std::wstring_view item = items[i];
        if (item.size() != entries[i].size()) return false;
        for (std::size_t k = 0; k < item.size(); ++k)
            if (static_cast<char16_t>(item[k]) != entries[i][k]) return false;
    }
    return true;
}
}  // namespace detail

static_assert(std::size(kNavigationItems) == 15);
static_assert(std::size(kExtensionItems) == 25);
static_assert(detail::SameEntries(kNavigationItems, bw::kNavigationEntries));
static_assert(detail::SameEntries(kExtensionItems, bw::kExtensionEntries));

}  // namespace BW32
