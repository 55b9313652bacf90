#pragma once
// What the file system records of an item, as the shell finds it (SHGetDataFromIDList).
#include <windows.h>

#include <shlobj.h>

namespace bw {

// False when the item has no such record (not a file-system item, or gone).
bool ItemFindData(IShellFolder* folder, PCUITEMID_CHILD child, WIN32_FIND_DATAW& data);
inline unsigned long long FileSizeOf(const WIN32_FIND_DATAW& data) {
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
// The last write; where a file system records none, the creation (zero when neither).
inline FILETIME ChangedTimeOf(const WIN32_FIND_DATAW& data) {
    const FILETIME written = data.ftLastWriteTime;
    return written.dwLowDateTime || written.dwHighDateTime ? written : data.ftCreationTime;
}

}  // namespace bw
