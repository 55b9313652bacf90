#pragma once
// Plain file-system paths as the shell's file operation and the tests name them.
#include <string>

namespace bw {

// The directory and a name in it, with one backslash between.
std::wstring JoinPath(const std::wstring& directory, const std::wstring& name);
// True when the path names a file or directory (its attributes can be read).
bool Exists(const std::wstring& path);

}  // namespace bw
