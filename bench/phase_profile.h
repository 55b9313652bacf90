#pragma once
// Where the list's time and memory go: its phases run one by one on a folder, through a
// shell folder that counts and times the calls made per item, beside the raw per-call
// costs of the shell under this Wine. Written as text lines.
#include <cstdio>
#include <string>

namespace bench {

// Profiles the list on `path` (`empty` is an empty folder to come from); lines go to stdout
// and to `out` (may be null).
void ProfileFolder(const std::wstring& path, const std::wstring& empty, FILE* out);

}  // namespace bench
