#pragma once
// Plain file-system paths as the shell's file operation and the tests name them.
#include <string>

namespace bw {

// The directory and a name in it, with one backslash between.
std::wstring JoinPath(const std::wstring& directory, const std::wstring& name);
// True when the path names a file or directory (its attributes can be read).
bool Exists(const std::wstring& path);
// The path without trailing backslashes, but a drive root keeps its own ("C:\").
std::wstring WithoutTrailingSlash(std::wstring path);
// The directory part of a full path ("C:\a" for "C:\a\b.txt"), without a trailing
// backslash except at a drive root ("C:\"); empty when the path has no directory part.
std::wstring ParentDirectory(const std::wstring& path);
// The same directory, case and trailing backslashes aside.
bool SameDirectory(const std::wstring& a, const std::wstring& b);

}  // namespace bw
