/*
 * Works on paths as text, with only Exists asking the file system; ParentDirectory and
 * SameDirectory strip trailing backslashes first, so both spellings of a directory give one
 * result.
 */
#include "winbase/file_paths.h"

#include <windows.h>

namespace bw {

std::wstring WithoutTrailingSlash(std::wstring path) {
    while (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

std::wstring JoinPath(const std::wstring& directory, const std::wstring& name) {
    std::wstring path = directory;
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path + name;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ParentDirectory(const std::wstring& path) {
    const std::wstring trimmed = WithoutTrailingSlash(path);
    const auto slash = trimmed.find_last_of(L'\\');
    if (slash == std::wstring::npos) return {};
    // For C:\a the slash is at 2 and three characters are kept, as C: alone would mean the drive's
    // current directory.
    if (slash == 2 && trimmed[1] == L':') return trimmed.substr(0, 3);
    return trimmed.substr(0, slash);
}

bool SameDirectory(const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(WithoutTrailingSlash(a).c_str(), WithoutTrailingSlash(b).c_str()) == 0;
}

}  // namespace bw
