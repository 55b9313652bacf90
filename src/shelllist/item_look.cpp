/*
 * Turns one shell item into what a list row shows: its name, icon index, overlay and dimming bits,
 * and the text of each column. SetFolder must come first, since it stores the folder interfaces
 * and builds the column list the other methods read. Name, icon and cells are worked out on first
 * request and then kept on the item, so later draws cost only a lookup. Icons and type names are
 * also shared through static maps keyed by lower-case extension; these live for the whole process
 * and are filled without a lock. RowImageList supplies the image lists those icon indexes and
 * overlay numbers refer to.
 */
#include "shelllist/item_look.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <map>

#include "core/size_text.h"
#include "shelllist/item_find_data.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_text.h"
#include "shelllist/wine_icon_lists.h"
#include "winbase/wine.h"

namespace bw {

// PathFindExtensionW points at the terminating null when there is no extension, so "Report.TXT"
// gives ".txt" and "README" gives an empty string.
void LowerExtension(const std::wstring& name, std::wstring& extension) {
    extension.assign(PathFindExtensionW(name.c_str()));
    CharLowerBuffW(extension.data(), static_cast<DWORD>(extension.size()));
}

namespace {

// ---- Icons -------------------------------------------------------------------------
//
// Asking the shell for one item's icon by its identifier (SHMapPIDLToSystemImageListIndex,
// SHGetFileInfo) costs about 12 ms under Wine in a folder of 100,000 files, so most icons
// come from a cache by type: all files of one extension share their type's icon unless the
// type draws each file's own (programs, icons, shortcuts), and plain folders share one.

std::wstring LowerExtension(const std::wstring& name) {
    std::wstring extension;
    bw::LowerExtension(name, extension);
    return extension;
}

bool HasRegistryKey(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Reads the key's default value, as the value name is null. Any failure, including a value too
// long for the buffer, comes back as an empty string, which IconIsPerFile takes as nothing
// registered.
std::wstring RegistryText(const std::wstring& path) {
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ,
                     nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

// Expects `ext` in lower case with its dot, because both the comparisons and the map are
// case-sensitive. The answer is kept for the rest of the run, so a file type registered later is
// not noticed once its extension has been asked about.
bool IconIsPerFile(const std::wstring& ext) {
    static std::map<std::wstring, bool> known;
    if (ext.empty()) return false;
    if (auto it = known.find(ext); it != known.end()) return it->second;
    bool perFile = ext == L".exe" || ext == L".lnk" || ext == L".ico" || ext == L".cur" ||
                   ext == L".ani" || ext == L".url" || ext == L".pif";
    if (!perFile) {
        const std::wstring type = RegistryText(ext);
        // An icon handler may be registered under the extension itself or under the type it names,
        // so both places are looked at.
        perFile = HasRegistryKey(ext + L"\\shellex\\IconHandler");
        if (!type.empty()) {
            const std::wstring icon = RegistryText(type + L"\\DefaultIcon");
            // rfind with position 0 is a starts-with test. A DefaultIcon of %1, quoted or not,
            // stands for the file itself, so one file's icon cannot serve for the others.
            perFile = perFile || icon.rfind(L"%1", 0) == 0 || icon.rfind(L"\"%1\"", 0) == 0 ||
                      HasRegistryKey(type + L"\\shellex\\IconHandler");
        }
    }
    known.emplace(ext, perFile);
    return perFile;
}

// The icon of the type of the item `id` of `folder`, named `name`.
int IconByType(const std::wstring& name, DWORD fileAttributes, IShellFolder* folder,
               PCUITEMID_CHILD id) {
    static std::map<std::wstring, int> byType;
    const bool isFolder = (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The backslash keeps the folders' entry apart from every extension, which is either empty or
    // starts with a dot.
    const std::wstring type = isFolder ? std::wstring(L"\\folder") : LowerExtension(name);
    if (auto it = byType.find(type); it != byType.end()) return it->second;
    int icon = 0;
    if (RunningOnWine()) {
        // The type's first item says where its icon is, as it says for each item.
        icon = std::max(0, wine_icons::IndexOfItem(folder, id));
    } else {
        SHFILEINFOW info{};
        // SHGFI_USEFILEATTRIBUTES makes the shell go by the name and attributes without opening
        // the file, so a bare name without its folder is enough. The index is the same for the
        // small and large system lists.
        if (SHGetFileInfoW(name.c_str(), fileAttributes, &info, sizeof info,
                           SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
            icon = info.iIcon;
    }
    // A failed lookup is stored as 0 too, so the type is not asked about again.
    byType.emplace(type, icon);
    return icon;
}

// The returned reference stays valid: map entries do not move when others are added, and none is
// ever erased.
const std::wstring& TypeName(const std::wstring& name, bool folder) {
    static std::map<std::wstring, std::wstring> byType;
    const std::wstring type = folder ? std::wstring(L"\\folder") : LowerExtension(name);
    if (auto it = byType.find(type); it != byType.end()) return it->second;
    SHFILEINFOW info{};
    SHGetFileInfoW(name.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info,
                   sizeof info, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
    // On failure the zeroed `info` gives an empty name, which is cached like any other.
    return byType.emplace(type, info.szTypeName).first->second;
}

// ---- Details -----------------------------------------------------------------------

std::wstring DateTimeText(const FILETIME& time) {
    SYSTEMTIME utc, local;
    // Converting through SYSTEMTIME applies the daylight-saving rule of the date itself, not
    // today's, so a summer file shows the same hour in winter.
    if (!FileTimeToSystemTime(&time, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return {};
    wchar_t date[80] = {}, clock[80] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 80);
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, clock, 80);
    return std::wstring(date) + L" " + clock;
}

const std::u16string& ThousandsSeparator() {
    // Read once, so a change of the user's locale during the run does not reach the Size column.
    static const std::u16string separator = [] {
        wchar_t text[8] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, text, 8);
        return ToU16(text);
    }();
    return separator;
}

struct OwnColumn {
    ColumnSpec::Kind kind;
    const wchar_t* title;
    int width;
    int format;
};
// The order matters: ExplorerWidths and `remembered_` use the same positions, and SetFolder stores
// the position as `shellColumn`.
constexpr std::array<OwnColumn, 4> kOwnColumns{{
    {ColumnSpec::Name, L"Name", 200, LVCFMT_LEFT},
    {ColumnSpec::Size, L"Size", 60, LVCFMT_RIGHT},
    {ColumnSpec::Type, L"Type", 100, LVCFMT_LEFT},
    {ColumnSpec::Modified, L"Modified", 120, LVCFMT_LEFT},
}};

// Explorer's own widths for its details columns, when the user has any: 16-bit widths in
// the order Name, Size, Type, Modified. The value is only read, never written.
std::array<int, 4> ExplorerWidths() {
    std::array<int, 4> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = kOwnColumns[i].width;
    BYTE value[22] = {};
    DWORD size = 0;
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    // The first call only asks for the size, so a value larger than the buffer is turned down
    // before it is read and the default widths stand.
    if (RegGetValueW(HKEY_CURRENT_USER, key, L"DirectoryCols", RRF_RT_REG_BINARY, nullptr, nullptr,
                     &size) != ERROR_SUCCESS ||
        size > sizeof value ||
        RegGetValueW(HKEY_CURRENT_USER, key, L"DirectoryCols", RRF_RT_REG_BINARY, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return widths;
    // A shorter value sets only the widths it holds in full: 6 bytes give Name, Size and Type, and
    // Modified stays at 120. The low byte comes first, so 0x2C 0x01 is 44 + 256 = 300.
    for (std::size_t i = 0; i < widths.size() && (i + 1) * 2 <= size; ++i)
        widths[i] = value[2 * i] | (value[2 * i + 1] << 8);
    return widths;
}

// Cell returns a reference, so its empty answer needs an object that outlives the call.
const std::wstring kEmpty;

}  // namespace

HIMAGELIST RowImageList(bool large) {
    // Wine has no overlay images in its lists (SHGetIconOverlayIndex answers -1): it draws
    // the shortcut arrow into the icon itself, as its own lists do.
    if (RunningOnWine()) return wine_icons::List(large);
    // One handle for each size, set up on first use. If the list could not be had, the handle
    // stays null and the next call tries again.
    static HIMAGELIST lists[2] = {};
    HIMAGELIST& list = lists[large ? 1 : 0];
    if (!list) {
        // The lists alone: SHGetFileInfo would first read a drive's icon to hand them over,
        // which under Wine (four sizes of it, the largest decoded from PNG) costs about
        // 25 ms of every start-up.
        IImageList* images = nullptr;
        // The reference obtained here is kept, because the cached handle is the same object as the
        // interface.
        if (SUCCEEDED(SHGetImageList(large ? SHIL_LARGE : SHIL_SMALL, __uuidof(IImageList),
                                     reinterpret_cast<void**>(&images))))
            list = IImageListToHIMAGELIST(images);
        // Overlay 1 is the shared hand and 2 the shortcut arrow, as in Explorer's lists.
        const int share = SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_SHARE);
        const int link = SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_LINK);
        if (list && share >= 0) ImageList_SetOverlayImage(list, share, 1);
        if (list && link >= 0) ImageList_SetOverlayImage(list, link, 2);
    }
    return list;
}

// Items' cached cells are indexed by position in `columns_`, so after this call only items of the
// new folder should be passed in.
void ItemLook::SetFolder(const ComPtr<IShellFolder>& folder, bool hasPath, HWND measureWith) {
    folder_ = folder;
    folder2_ = folder.As<IShellFolder2>();
    wineNames_.emplace(folder_.Get());
    details_.Reset();
    columns_.clear();

    if (!hasPath) {
        int averageChar = 6;
        if (HDC dc = GetDC(measureWith)) {
            // The width is measured in the list's own font; the old font goes back before the DC
            // is released.
            HGDIOBJ old = SelectObject(
                dc, reinterpret_cast<HFONT>(SendMessageW(measureWith, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            if (GetTextMetricsW(dc, &metrics)) averageChar = metrics.tmAveCharWidth;
            SelectObject(dc, old);
            ReleaseDC(measureWith, dc);
        }
        // If this fails too, DetailsOf answers E_FAIL at column 0, the loop ends at once and the
        // list's own columns are used.
        if (!folder2_)
            folder_->CreateViewObject(measureWith, IID_IShellDetails, details_.PutVoid());
        // The folder ends its columns by failing; the limit stops one that never does.
        for (UINT column = 0; column < 64; ++column) {
            SHELLDETAILS described{};
            if (FAILED(DetailsOf(nullptr, column, described))) break;
            std::wstring title = TakeStrRet(described.str, nullptr);
            SHCOLSTATEF state = 0;
            if (folder2_ && SUCCEEDED(folder2_->GetDefaultColumnState(column, &state)) &&
                (state & SHCOLSTATE_HIDDEN))
                continue;
            ColumnSpec entry;
            // The first visible column is the name, which Cell serves from DisplayName.
            entry.kind = columns_.empty() ? ColumnSpec::Name : ColumnSpec::Shell;
            entry.title = std::move(title);
            // `cxChar` counts characters: 20 at an average of 6 pixels give 120, while 5 would
            // give 30 and are raised to 40.
            entry.width = std::max(40, described.cxChar * averageChar);
            entry.format = described.fmt & LVCFMT_JUSTIFYMASK;
            // Hidden columns are skipped, so position and folder number can differ: with column 1
            // hidden, the folder's column 2 sits at position 1.
            entry.shellColumn = static_cast<int>(column);
            columns_.push_back(std::move(entry));
        }
    }
    if (columns_.empty()) {
        const auto widths = ExplorerWidths();
        for (std::size_t i = 0; i < kOwnColumns.size(); ++i) {
            ColumnSpec entry;
            entry.kind = kOwnColumns[i].kind;
            entry.title = kOwnColumns[i].title;
            // The user's width from this run wins, then Explorer's, then the built-in default.
            entry.width = remembered_[i] > 0 ? remembered_[i] : widths[i];
            entry.format = kOwnColumns[i].format;
            entry.shellColumn = static_cast<int>(i);
            columns_.push_back(std::move(entry));
        }
    }
}

// Takes effect at the next SetFolder; the current columns are left alone. A kind outside the four,
// such as Shell, matches nothing.
void ItemLook::RememberOwnWidth(ColumnSpec::Kind kind, int width) {
    for (std::size_t i = 0; i < kOwnColumns.size(); ++i)
        if (kOwnColumns[i].kind == kind) remembered_[i] = width;
}

const std::wstring& ItemLook::DisplayName(ShellItem& item) const {
    auto& name = item.Shown().displayName;
    if (!name) {
        std::wstring carried;
        if (wineNames_ && wineNames_->InFolderName(item.id, carried))
            name = std::move(carried);
        else
            name = DisplayNameOf(folder_.Get(), item.id, SHGDN_INFOLDER);
        // A row should not be blank, so the key stands in for an empty name.
        if (name->empty()) name = Key(item);
    }
    return *name;
}

int ItemLook::Icon(ShellItem& item) const {
    if (item.icon >= 0) return item.icon;
    int icon = -1;
    // Only a plain file-system item's icon follows from its name.
    const bool byName = (item.attributes & SFGAO_FILESYSTEM) && !(item.attributes & SFGAO_LINK);
    const std::wstring key = byName ? Key(item) : std::wstring();
    // Keys starting with "::" are namespace objects named by a class identifier, so they have no
    // extension to go by.
    if (byName && !key.empty() && key.rfind(L"::", 0) != 0) {
        if (item.IsFolder()) {
            // Folders marked read-only or system may carry their own icon (desktop.ini).
            WIN32_FIND_DATAW data{};
            // When the attributes cannot be read, the folder counts as custom and is asked for its
            // own icon.
            const bool custom =
                !ItemFindData(folder_.Get(), item.id, data) ||
                (data.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
            if (!custom) icon = IconByType(key, FILE_ATTRIBUTE_DIRECTORY, folder_.Get(), item.id);
        } else if (!IconIsPerFile(LowerExtension(key))) {
            icon = IconByType(key, FILE_ATTRIBUTE_NORMAL, folder_.Get(), item.id);
        }
    }
    // Reached by links, items outside the file system, custom folders and types with an icon for
    // each file.
    if (icon < 0)
        icon = RunningOnWine() ? wine_icons::IndexOfItem(folder_.Get(), item.id)
                               : SHMapPIDLToSystemImageListIndex(folder_.Get(), item.id, nullptr);
    // Failure is stored as 0, because a negative value would mean "not asked yet" and repeat the
    // slow lookup at each draw.
    item.icon = icon < 0 ? 0 : icon;
    return item.icon;
}

UINT ItemLook::State(const ShellItem& item) {
    UINT state = 0;
    // These numbers must match the overlay slots RowImageList fills.
    if (item.attributes & SFGAO_SHARE) state |= INDEXTOOVERLAYMASK(1);
    if (item.attributes & SFGAO_LINK) state |= INDEXTOOVERLAYMASK(2);
    // Wine marks hidden items hidden but not ghosted, as Windows does: dimmed all the same.
    const bool ghosted =
        (item.attributes & SFGAO_GHOSTED) || ((item.attributes & SFGAO_HIDDEN) && RunningOnWine());
    if (ghosted) state |= LVIS_CUT;
    return state;
}

const std::wstring& ItemLook::Cell(ShellItem& item, int column) const {
    if (column <= 0) return DisplayName(item);
    if (column >= static_cast<int>(columns_.size())) return kEmpty;
    auto& cells = item.Shown().cells;
    // Done before `cell` is taken, since growing the vector may move its elements.
    if (cells.size() < columns_.size()) cells.resize(columns_.size());
    auto& cell = cells[static_cast<std::size_t>(column)];
    // An empty text still counts as fetched, so a failed or blank cell is not asked for again.
    if (!cell) {
        const ColumnSpec& entry = columns_[static_cast<std::size_t>(column)];
        if (entry.kind != ColumnSpec::Shell) {
            cell = OwnCell(item, entry.kind);
        } else {
            SHELLDETAILS described{};
            const HRESULT hr = DetailsOf(item.id, static_cast<UINT>(entry.shellColumn), described);
            cell = SUCCEEDED(hr) ? TakeStrRet(described.str, item.id) : std::wstring();
        }
    }
    return *cell;
}

HRESULT ItemLook::DetailsOf(PCUITEMID_CHILD item, UINT column, SHELLDETAILS& described) const {
    if (folder2_) return folder2_->GetDetailsOf(item, column, &described);
    if (details_) return details_->GetDetailsOf(item, column, &described);
    return E_FAIL;
}

std::wstring ItemLook::Key(const ShellItem& item) const { return ItemKey(folder_.Get(), item); }

const std::wstring& ItemLook::TypeText(const ShellItem& item, const std::wstring& key) {
    static const std::wstring systemFolder = L"System Folder";
    if (!(item.attributes & SFGAO_FILESYSTEM)) return systemFolder;
    return TypeName(key, item.IsFolder());
}

std::wstring ItemLook::OwnCell(const ShellItem& item, ColumnSpec::Kind kind) const {
    const bool fileSystem = (item.attributes & SFGAO_FILESYSTEM) != 0;
    // Type is answered before the file-system test, because items outside the file system have a
    // type text as well.
    if (kind == ColumnSpec::Type) return TypeText(item, Key(item));
    if (!fileSystem || PathIsRootW(Key(item).c_str())) return {};
    WIN32_FIND_DATAW data{};
    if (!ItemFindData(folder_.Get(), item.id, data)) return {};
    if (kind == ColumnSpec::Size) {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {};
        return ToWide(SizeInKilobytes(FileSizeOf(data), ThousandsSeparator()));
    }
    const FILETIME when = ChangedTimeOf(data);
    // A zero time means there is no date; formatted, it would show the year 1601.
    if (!when.dwLowDateTime && !when.dwHighDateTime) return {};
    return DateTimeText(when);
}

}  // namespace bw
