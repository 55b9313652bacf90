#include "shelllist/recycle_bin_bridge.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "shelllist/file_operation.h"
#include "shelllist/shell_text.h"
#include "shelllist/trash_pattern_erase.h"
#include "winbase/file_paths.h"

namespace bw::shell {
namespace {

std::wstring EnvVar(const wchar_t* name) {
    DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), n));
    return value;
}

// Unix path to the \\?\unix\ form Wine gives every Unix file, drive letter or not.
std::wstring UnixToWindows(const std::wstring& unixPath) {
    std::wstring out = L"\\\\?\\unix";
    for (wchar_t c : unixPath) out += (c == L'/') ? L'\\' : c;
    return out;
}

// "\??\unix\home\user" (Wine's WINEHOMEDIR) as the Unix path "/home/user"; empty for
// anything else.
std::wstring UnixHomeFromNtPath(const std::wstring& nt) {
    const std::wstring prefix = L"\\??\\unix";
    if (nt.compare(0, prefix.size(), prefix) != 0 || nt.size() <= prefix.size() ||
        nt[prefix.size()] != L'\\')
        return {};
    std::wstring path = nt.substr(prefix.size());
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return path;
}

bool IsPlainName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    return name.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace

std::wstring WineTrashFolder() {
    // Where Wine's shell keeps it: $XDG_DATA_HOME/Trash, else the home's
    // .local/share/Trash. Wine gives a Windows program no HOME, only WINEHOMEDIR (an NT
    // path, \??\unix\home\user), and a login sets no XDG_DATA_HOME.
    std::wstring data = EnvVar(L"XDG_DATA_HOME");
    if (data.empty() || data[0] != L'/') {
        std::wstring home = UnixHomeFromNtPath(EnvVar(L"WINEHOMEDIR"));
        if (home.empty()) home = EnvVar(L"HOME");
        if (home.empty() || home[0] != L'/') return {};
        while (home.size() > 1 && home.back() == L'/') home.pop_back();
        data = home + L"/.local/share";
    }
    while (data.size() > 1 && data.back() == L'/') data.pop_back();
    return UnixToWindows(data + L"/Trash");
}

std::wstring TrashEntryName(IShellFolder* bin, PCUITEMID_CHILD item) {
    // The item's display and parsing names give only the original file name, which two
    // entries may share; the entry's own name is read from the item.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(item);
    USHORT cb = 0;
    std::memcpy(&cb, bytes, sizeof cb);
    std::wstring result;
    if (cb >= kWineBinNameAt + sizeof(wchar_t)) {
        for (size_t at = kWineBinNameAt; at + sizeof(wchar_t) <= cb; at += sizeof(wchar_t)) {
            wchar_t c;
            std::memcpy(&c, bytes + at, sizeof c);
            if (c == L'\0') break;
            result += c;
        }
    }
    if (result.empty()) {
        STRRET str{};
        wchar_t name[MAX_PATH] = {};
        if (SUCCEEDED(bin->GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FORPARSING, &str)) &&
            SUCCEEDED(StrRetToBufW(&str, item, name, MAX_PATH)))
            result = name;
    }
    return IsPlainName(result) ? result : std::wstring();
}

EraseResult EraseWineBinItems(HWND owner, IShellFolder* bin,
                              const std::vector<PCUITEMID_CHILD>& items) {
    if (items.empty()) return EraseResult::Erased;
    const std::wstring trash = WineTrashFolder();
    if (trash.empty()) ThrowSystemError(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    const std::wstring files = trash + L"\\files";
    // One listing of the trash tells which entries are there, instead of a look-up each.
    const std::optional<std::set<std::wstring>> present = EntryNames(files);
    auto isThere = [&](const std::wstring& name) {
        return present ? present->count(name) != 0 : Exists(files + L"\\" + name);
    };
    std::vector<std::wstring> names, paths;
    std::set<std::wstring> taken;
    for (PCUITEMID_CHILD item : items) {
        std::wstring name = TrashEntryName(bin, item);
        if (name.empty() || !isThere(name) || !taken.insert(name).second) continue;
        paths.push_back(files + L"\\" + name);
        names.push_back(std::move(name));
    }
    // Items the bin lists but whose entries cannot be found: nothing would be erased.
    if (names.empty()) ThrowSystemError(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    // Every entry of the trash at once (Empty Bin) goes as one pattern; any other choice,
    // or one the pattern cannot take as it was listed, one path each. No FOF_ALLOWUNDO:
    // for good; the shell asks first.
    const bool everyEntry = present && taken == *present &&
                            std::all_of(paths.begin(), paths.end(), [](const std::wstring& path) {
                                return path.size() < MAX_PATH - 1;
                            });
    std::optional<FileOperationResult> result;
    if (everyEntry) result = EraseEveryEntry(owner, files, taken);
    if (!result) result = RunFileOperation(owner, FO_DELETE, paths, {}, 0);

    // The .trashinfo record goes only with its data, so a failed or partial operation
    // never leaves an entry that the bin cannot show.
    const std::optional<std::set<std::wstring>> left = EntryNames(files);
    bool allGone = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (left ? left->count(names[i]) != 0 : Exists(paths[i])) {
            allGone = false;
            continue;
        }
        DeleteFileW((trash + L"\\info\\" + names[i] + L".trashinfo").c_str());
    }
    if (*result == FileOperationResult::Declined) return EraseResult::Declined;
    if (!allGone) ThrowSystemError(E_FAIL);
    return EraseResult::Erased;
}

}  // namespace bw::shell
