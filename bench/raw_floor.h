#pragma once
// The floors the list is measured against: what the shell and the file system cost by
// themselves, called directly in the same process.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace bench {

// The folder's absolute identifier list, as the Desktop parses the path (the caller frees
// it with CoTaskMemFree); null when it does not parse.
PIDLIST_ABSOLUTE ParseFolder(const std::wstring& path);

// Binds the folder and walks it with EnumObjects (folders, non-folders, hidden), asking
// each item for the attributes the list reads. Returns the number of items.
int RawWalk(PCIDLIST_ABSOLUTE folder);
// The same walk asking each item for its parsing name in the folder too, as the list
// does to key its items (for the profile).
int RawWalkWithNames(PCIDLIST_ABSOLUTE folder);
// The raw walk keeping every child's identifier list in `kept` (the caller frees them).
int RawWalkKeepingIds(PCIDLIST_ABSOLUTE folder, std::vector<PITEMID_CHILD>& kept);
// FindFirstFileW/FindNextFileW over directory\mask; returns the entries found that are
// not directories.
int RawWildcard(const std::wstring& directory, const std::wstring& mask);

}  // namespace bench
