#include "shelllist/wine_display_names.h"

#include <shlwapi.h>

#include <cwchar>

namespace bw {

bool WineDisplayNames::InFolderName(PCUITEMID_CHILD id, std::wstring& name) {
    std::wstring carried;
    if (!names_.Active() || !names_.ParsingName(id, carried)) return false;
    // shell32's SHELL_FS_ProcessDisplayFilename, for files only: the extension goes when
    // the registry hides it, unless the name begins with a dot.
    if (WineFileAnsiName(id) && !carried.empty() && carried[0] != L'.' && HidesExtension(carried)) {
        carried.push_back(L'\0');
        PathRemoveExtensionW(carried.data());
        carried.resize(std::wcslen(carried.c_str()));
    }
    name = std::move(carried);
    return true;
}

// shell32's SHELL_FS_HideExtension: every extension hidden where the user's "HideFileExt"
// says so, else the one whose type carries "NeverShowExt".
bool WineDisplayNames::HidesExtension(const std::wstring& name) {
    if (!hideAll_) {
        hideAll_ = false;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER,
                          L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", 0,
                          KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
            DWORD data = 0, size = sizeof data;
            if (RegQueryValueExW(key, L"HideFileExt", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS)
                hideAll_ = data != 0;
            RegCloseKey(key);
        }
    }
    if (*hideAll_) return true;
    const wchar_t* extension = PathFindExtensionW(name.c_str());
    if (!*extension) return false;
    if (auto known = neverShown_.find(extension); known != neverShown_.end()) return known->second;
    bool never = false;
    wchar_t type[MAX_PATH] = {};
    LONG size = sizeof type;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, extension, type, &size) == ERROR_SUCCESS) {
        HKEY key = nullptr;
        if (RegOpenKeyW(HKEY_CLASSES_ROOT, type, &key) == ERROR_SUCCESS) {
            never = RegQueryValueExW(key, L"NeverShowExt", nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS;
            RegCloseKey(key);
        }
    }
    neverShown_.emplace(extension, never);
    return never;
}

}  // namespace bw
