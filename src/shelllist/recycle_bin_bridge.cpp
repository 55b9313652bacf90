#include "shelllist/recycle_bin_bridge.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>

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

bool IsPlainName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    return name.find_first_of(L"\\/:") == std::wstring::npos;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool RunningOnWine() {
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

std::wstring WineTrashFolder() {
    std::wstring data = EnvVar(L"XDG_DATA_HOME");
    if (data.empty() || data[0] != L'/') {
        std::wstring home = EnvVar(L"HOME");
        if (home.empty() || home[0] != L'/') return {};
        data = home + L"/.local/share";
    }
    while (data.size() > 1 && data.back() == L'/') data.pop_back();
    return UnixToWindows(data + L"/Trash");
}

std::wstring TrashEntryName(IShellFolder* bin, PCUITEMID_CHILD item) {
    // Wine 8's bin item is one SHITEMID: its size, a type byte, the entry's
    // WIN32_FIND_DATAW (cFileName holds the original path), then the name of the entry
    // in the trash as a NUL-terminated UTF-16 string. Its display and parsing names give
    // only the original file name, which two entries may share.
    constexpr size_t kNameOffset = sizeof(USHORT) + 1 + sizeof(WIN32_FIND_DATAW);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(item);
    USHORT cb = 0;
    std::memcpy(&cb, bytes, sizeof cb);
    std::wstring result;
    if (cb >= kNameOffset + sizeof(wchar_t)) {
        for (size_t at = kNameOffset; at + sizeof(wchar_t) <= cb; at += sizeof(wchar_t)) {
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
    const std::wstring trash = WineTrashFolder();
    if (trash.empty() || items.empty()) return EraseResult::Failed;
    std::vector<std::wstring> names;
    std::wstring from;  // double-NUL-terminated list for SHFileOperation
    for (PCUITEMID_CHILD item : items) {
        std::wstring name = TrashEntryName(bin, item);
        if (name.empty()) continue;
        std::wstring path = trash + L"\\files\\" + name;
        if (!Exists(path)) continue;
        names.push_back(name);
        from += path;
        from.push_back(L'\0');
    }
    if (names.empty()) return EraseResult::Failed;
    from.push_back(L'\0');

    SHFILEOPSTRUCTW op{};
    op.hwnd = owner;
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = 0;  // no FOF_ALLOWUNDO: for good; the shell asks first
    int rc = SHFileOperationW(&op);
    if (op.fAnyOperationsAborted) return EraseResult::Declined;
    // The .trashinfo record goes only with its data, so a failed or partial operation
    // never leaves an entry that the bin cannot show.
    for (const std::wstring& name : names) {
        if (!Exists(trash + L"\\files\\" + name))
            DeleteFileW((trash + L"\\info\\" + name + L".trashinfo").c_str());
    }
    return rc == 0 ? EraseResult::Erased : EraseResult::Failed;
}

}  // namespace bw::shell
