#include "shelllist/wine_icon_lists.h"

#include <shlwapi.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/wine_name_compare.h"

namespace bw::wine_icons {

namespace {

// shell32's resources: its generic file icon and the shortcut arrow.
constexpr int kGenericFile = 1;
constexpr int kShortcutArrow = 30;

std::wstring FullPath(const std::wstring& file) {
    wchar_t path[MAX_PATH] = {};
    GetFullPathNameW(file.c_str(), MAX_PATH, path, nullptr);
    return path;
}

// The large size the shell gives a program that is not DPI aware: "Shell Icon Size".
int ShellIconSize() {
    int value = 32;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return value;
    wchar_t text[32] = {};
    DWORD type = 0, size = sizeof text;
    if (RegQueryValueExW(key, L"Shell Icon Size", nullptr, &type, reinterpret_cast<BYTE*>(text),
                         &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        text[31] = 0;
        value = static_cast<int>(std::wcstol(text, nullptr, 10));
    }
    RegCloseKey(key);
    return value;
}

// The copies of an icon's bitmaps GetIconInfo hands over, deleted at the end.
struct IconBits {
    ICONINFO info{};
    BITMAP colour{};
    bool ok;
    explicit IconBits(HICON icon)
        : ok(icon && GetIconInfo(icon, &info) &&
             GetObjectW(info.hbmColor, sizeof colour, &colour)) {}
    ~IconBits() {
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
    IconBits(const IconBits&) = delete;
    IconBits& operator=(const IconBits&) = delete;
};

// The arrow drawn into the new icon's mask and colours as the shell draws it: the masks
// ANDed, the icon's colours cleared under the arrow's mask, the arrow's colours XORed in.
// False where a step fails.
bool DrawArrow(const IconBits& icon, const IconBits& arrow, HBITMAP mask, HBITMAP colours) {
    const int width = icon.colour.bmWidth, height = icon.colour.bmHeight;
    const int arrowWidth = arrow.colour.bmWidth, arrowHeight = arrow.colour.bmHeight;
    const int top = height - arrowHeight;
    HDC from = CreateCompatibleDC(nullptr), with = CreateCompatibleDC(nullptr),
        to = CreateCompatibleDC(nullptr);
    const bool drawn = from && with && to && SelectObject(from, icon.info.hbmMask) &&
                       SelectObject(with, arrow.info.hbmMask) && SelectObject(to, mask) &&
                       BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY) &&
                       BitBlt(to, 0, top, arrowWidth, arrowHeight, with, 0, 0, SRCAND) &&
                       SelectObject(from, icon.info.hbmColor) && SelectObject(to, colours) &&
                       BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY) &&
                       BitBlt(to, 0, top, arrowWidth, arrowHeight, with, 0, 0, SRCAND) &&
                       SelectObject(with, arrow.info.hbmColor) &&
                       BitBlt(to, 0, top, arrowWidth, arrowHeight, with, 0, 0, SRCINVERT);
    // Deleting the DCs lets go of the bitmaps selected into them.
    for (HDC dc : {from, with, to})
        if (dc) DeleteDC(dc);
    return drawn;
}

// Both icons are taken over (destroyed) by whoever holds them.
struct IconPair {
    HICON large = nullptr, small = nullptr;
    void Destroy() {
        if (large) DestroyIcon(large);
        if (small) DestroyIcon(small);
        large = small = nullptr;
    }
};

class Cache {
public:
    Cache() {
        shell32_.resize(MAX_PATH);
        shell32_.resize(GetModuleFileNameW(shell_, shell32_.data(), MAX_PATH));
        if (IsProcessDPIAware()) {
            largeSize_ = {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
            smallSize_ = {largeSize_.cx / 2, largeSize_.cy / 2};
        } else {
            const int side = ShellIconSize();
            largeSize_ = {side, side};
            smallSize_ = {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
        }
        large_ = ImageList_Create(largeSize_.cx, largeSize_.cy, ILC_COLOR32 | ILC_MASK, 0, 0x20);
        small_ = ImageList_Create(smallSize_.cx, smallSize_.cy, ILC_COLOR32 | ILC_MASK, 0, 0x20);
        ImageList_SetBkColor(large_, CLR_NONE);
        ImageList_SetBkColor(small_, CLR_NONE);

        // The generic file icon comes first, twice, as in the shell's lists: index 0 is the
        // icon of whatever names no loadable icon. Shared icons: never destroyed.
        IconPair generic;
        generic.large =
            static_cast<HICON>(LoadImageW(shell_, MAKEINTRESOURCEW(kGenericFile), IMAGE_ICON,
                                          largeSize_.cx, largeSize_.cy, LR_SHARED));
        generic.small =
            static_cast<HICON>(LoadImageW(shell_, MAKEINTRESOURCEW(kGenericFile), IMAGE_ICON,
                                          smallSize_.cx, smallSize_.cy, LR_SHARED));
        if (generic.large && generic.small) {
            Append(shell32_, kGenericFile - 1, generic, false);
            Append(shell32_, -kGenericFile, generic, false);
        }
    }

    HIMAGELIST List(bool large) const { return large ? large_ : small_; }

    int IndexOf(const std::wstring& file, int index, bool forShortcut) {
        const std::wstring path = FullPath(file);
        for (const Entry& entry : entries_)
            if (entry.index == index && entry.forShortcut == forShortcut &&
                _wcsicmp(entry.path.c_str(), path.c_str()) == 0)
                return entry.listIndex;
        return Load(file, index, forShortcut);
    }

    // A shortcut whose own icon cannot be loaded shows shell32's first icon with the arrow.
    int ShortcutDefault() {
        if (shortcutDefault_ < 0) shortcutDefault_ = Load(shell32_, 0, true);
        return shortcutDefault_;
    }

private:
    struct Entry {
        std::wstring path;
        int index;
        bool forShortcut;
        int listIndex;
    };

    // ImageList_AddIcon first copies the icon to the list's size, loading it again from
    // its resource where it came from one (1.3 to 2.3 ms an icon under Wine). A 32-bit icon
    // already of that size goes in as its own bitmaps, which the list takes in the same way
    // (0.2 ms).
    static int AddIcon(HIMAGELIST list, HICON icon, SIZE size) {
        const IconBits bits(icon);
        if (bits.ok && bits.colour.bmWidth == size.cx && bits.colour.bmHeight == size.cy &&
            bits.colour.bmBitsPixel == 32)
            if (const int at = ImageList_Add(list, bits.info.hbmColor, bits.info.hbmMask); at >= 0)
                return at;
        return ImageList_AddIcon(list, icon);
    }

    // `path`: the icon file's full path.
    int Append(const std::wstring& path, int index, const IconPair& icons, bool forShortcut) {
        const int at = AddIcon(large_, icons.large, largeSize_);
        const int smallAt = AddIcon(small_, icons.small, smallSize_);
        if (at < 0 || smallAt != at) return -1;
        entries_.push_back({path, index, forShortcut, at});
        return at;
    }

    // One icon of the file at `path` (full) in one size, as PrivateExtractIconsW gives it.
    // That opens and maps
    // the file on every call (the first of the run 15 to 35 ms under Wine, then about a
    // millisecond); an icon of shell32's own, named by its resource number, is taken from
    // the module already loaded instead: the same resource, picked for the size the same
    // way, in half a millisecond.
    HICON Extract(const std::wstring& path, int index, SIZE size) const {
        if (index < 0 && index > -0x10000 && _wcsicmp(path.c_str(), shell32_.c_str()) == 0)
            if (auto* icon = static_cast<HICON>(
                    LoadImageW(shell_, MAKEINTRESOURCEW(-index), IMAGE_ICON, size.cx, size.cy, 0)))
                return icon;
        HICON icon = nullptr;
        PrivateExtractIconsW(path.c_str(), index, size.cx, size.cy, &icon, nullptr, 1, 0);
        return icon;
    }

    int Load(const std::wstring& file, int index, bool forShortcut) {
        const std::wstring path = FullPath(file);
        IconPair icons{Extract(path, index, largeSize_), Extract(path, index, smallSize_)};
        if (!icons.large || !icons.small) {
            icons.Destroy();
            return -1;
        }
        if (forShortcut) {
            IconPair marked{WithArrow(icons.large, true), WithArrow(icons.small, false)};
            if (marked.large && marked.small) {
                icons.Destroy();
                icons = marked;
            } else {
                // Without the arrow the icon is the plain one, and is kept as that.
                marked.Destroy();
                forShortcut = false;
            }
        }
        const int at = Append(path, index, icons, forShortcut);
        icons.Destroy();
        return at;
    }

    // The arrow as the shell finds it: "Shell Icons" may name another, as "file,index".
    int Arrow() {
        if (arrow_ >= 0) return arrow_;
        std::wstring file = shell32_;
        int index = -kShortcutArrow;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                          L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Icons", 0,
                          KEY_READ, &key) == ERROR_SUCCESS) {
            wchar_t value[1024] = {};
            DWORD size = sizeof value;
            const std::wstring name = std::to_wstring(-kShortcutArrow);
            const bool named =
                RegQueryValueExW(key, name.c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
            RegCloseKey(key);
            if (named) {
                value[1023] = 0;
                wchar_t* comma = std::wcschr(value, L',');
                if (!comma) return -1;
                *comma = 0;
                file = value;
                index = static_cast<int>(std::wcstol(comma + 1, nullptr, 10));
            }
        }
        arrow_ = Load(file, index, false);
        return arrow_;
    }

    // A copy of the icon with the arrow in its lower left corner, drawn in as the shell
    // draws it (DrawArrow).
    HICON WithArrow(HICON source, bool large) {
        const IconBits icon(source);
        if (!icon.ok) return nullptr;
        const int arrowAt = Arrow();
        HICON arrowIcon =
            arrowAt >= 0 ? ImageList_GetIcon(List(large), arrowAt, ILD_TRANSPARENT) : nullptr;
        const IconBits arrow(arrowIcon);
        if (arrowIcon) DestroyIcon(arrowIcon);
        if (!arrow.ok) return nullptr;
        const int width = icon.colour.bmWidth, height = icon.colour.bmHeight;
        ICONINFO made = icon.info;
        made.hbmMask = CreateBitmap(width, height, 1, 1, nullptr);
        HDC screen = GetDC(nullptr);
        made.hbmColor = screen ? CreateCompatibleBitmap(screen, width, height) : nullptr;
        if (screen) ReleaseDC(nullptr, screen);
        HICON result =
            made.hbmMask && made.hbmColor && DrawArrow(icon, arrow, made.hbmMask, made.hbmColor)
                ? CreateIconIndirect(&made)
                : nullptr;
        if (made.hbmMask) DeleteObject(made.hbmMask);
        if (made.hbmColor) DeleteObject(made.hbmColor);
        return result;
    }

    HMODULE shell_ = GetModuleHandleW(L"shell32.dll");
    std::wstring shell32_;  // its full path
    SIZE largeSize_{}, smallSize_{};
    HIMAGELIST large_ = nullptr, small_ = nullptr;
    std::vector<Entry> entries_;  // few: one per icon shown, searched in order
    int arrow_ = -1;
    int shortcutDefault_ = -1;
};

Cache& TheCache() {
    static Cache cache;  // for the whole run, as the shell's lists are
    return cache;
}

// A file whose type the registry marks "IsShortcut" (links, Internet shortcuts), found from
// the ANSI name's extension as shell32's SHELL_IsShortcut finds it.
bool IsShortcut(PCUITEMID_CHILD id) {
    const char* name = WineFileAnsiName(id);
    if (!name) return false;
    char copy[MAX_PATH];
    lstrcpynA(copy, name, MAX_PATH);
    const char* dot = PathFindExtensionA(copy);
    if (!*dot) return false;
    char extension[22] = ".";
    lstrcpynA(extension + 1, dot + 1, 20);  // the shell reads at most 19 characters of it
    static std::map<std::string, bool> known;
    if (auto it = known.find(extension); it != known.end()) return it->second;
    bool shortcut = false;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, extension, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char type[MAX_PATH] = {};
        LONG size = sizeof type;
        const bool typed = RegQueryValueA(key, nullptr, type, &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        HKEY typeKey = nullptr;
        if (typed &&
            RegOpenKeyExA(HKEY_CLASSES_ROOT, type, 0, KEY_QUERY_VALUE, &typeKey) == ERROR_SUCCESS) {
            shortcut = RegQueryValueExA(typeKey, "IsShortcut", nullptr, nullptr, nullptr,
                                        nullptr) == ERROR_SUCCESS;
            RegCloseKey(typeKey);
        }
    }
    known.emplace(extension, shortcut);
    return shortcut;
}

}  // namespace

HIMAGELIST List(bool large) { return TheCache().List(large); }

int IndexOfItem(IShellFolder* folder, PCUITEMID_CHILD id) {
    if (!folder || !id) return -1;
    const bool shortcut = IsShortcut(id);
    ComPtr<IExtractIconW> extract;
    if (FAILED(folder->GetUIObjectOf(nullptr, 1, &id, IID_IExtractIconW, nullptr,
                                     extract.PutVoid())) ||
        !extract)
        return -1;
    wchar_t file[MAX_PATH] = {};
    int index = 0;
    UINT flags = 0;
    if (FAILED(extract->GetIconLocation(shortcut ? GIL_FORSHORTCUT : 0, file, MAX_PATH, &index,
                                        &flags)))
        return -1;
    Cache& cache = TheCache();
    const int at = cache.IndexOf(file, index, shortcut);
    if (at >= 0) return at;
    if (!shortcut) return 0;
    const int fallback = cache.ShortcutDefault();
    return fallback >= 0 ? fallback : 0;
}

}  // namespace bw::wine_icons
