#pragma once
// The browser window's navigation box and extension box: their item lists, and the folder
// each navigation entry stands for.
#include <array>
#include <optional>
#include <string_view>

namespace bw {

// Where a navigation entry leads: a shell special folder by its CSIDL number, or the
// Windows or system directory by path (csidl is then -1).
struct NavTarget {
    enum Kind { SpecialFolder, WindowsDirectory, SystemDirectory } kind;
    int csidl;
    friend bool operator==(const NavTarget&, const NavTarget&) = default;
};

inline constexpr int kCsidlDesktop = 0x00;
inline constexpr int kCsidlBitBucket = 0x0A;

// The navigation list of ch2, in stored order: an entry's position selects its target.
inline constexpr std::array<std::u16string_view, 15> kNavigationEntries{
    u"AppData", u"Control panels", u"Desktop",   u"Drives",  u"Favorites",
    u"Fonts",   u"Personal",       u"Programs",  u"Recent",  u"Recycle bin",
    u"Send to", u"Start menu",     u"Templates", u"Windows", u"Windows\\System",
};

// The extension list of PTCombobox1, already in the box's case-blind sorted order, so
// "ALL" is entry 0.
inline constexpr std::array<std::u16string_view, 25> kExtensionEntries{
    u"ALL", u"BAT", u"BMP", u"DAT", u"DLL", u"DOC", u"EXE", u"GIF", u"HLP",
    u"ICO", u"INI", u"JPG", u"LIC", u"LOG", u"OCX", u"REG", u"RLE", u"RTF",
    u"SCR", u"TXT", u"URL", u"VXD", u"W95", u"WMF", u"WRI",
};

// The target of navigation entry index (0 to 14); nothing for any other index.
std::optional<NavTarget> NavigationTarget(int index);

}  // namespace bw
