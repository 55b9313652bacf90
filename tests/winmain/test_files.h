#pragma once
// Files, folders and the private trash as the Windows test programs make and check them.
// Meant for the harness's own drive C: and private trash, never the user's.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "winbase/file_paths.h"

namespace bwtest {

// A file holding exactly these bytes, replacing any file there.
void MakeFile(const std::wstring& path, std::string_view bytes);
void MakeDir(const std::wstring& path);
using bw::Exists;
// Removes a file or folder with its contents for good, without asking.
void RemoveTree(const std::wstring& path);
// Removes what a folder holds, by hand (no shell), and leaves the folder itself.
void RemoveContents(const std::wstring& folder);
// The first bytes of a short file, one wide character a byte; empty when it cannot be read.
std::wstring ReadText(const std::wstring& path);
// The names in a directory, sorted.
std::vector<std::wstring> NamesIn(const std::wstring& directory);
// A shortcut file at `link` leading to `target`.
void MakeShortcut(const std::wstring& link, const std::wstring& target);
// Sends the files and folders to the Recycle Bin in one operation, without asking.
void Recycle(const std::vector<std::wstring>& paths);

// The Desktop's file-system folder.
std::wstring DesktopDirectory();
// A Unix path as Windows reaches it through Wine's \\?\unix\ namespace.
std::wstring UnixPath(std::string_view path);
// The private trash ($BW_TRASH) and its files folder; empty outside the harness.
std::wstring TrashFolder();
std::wstring TrashFiles();
// Empties the private trash behind the shell's back.
void ClearTrash();

// ASCII text of a wide one for test messages, other characters as '?'.
std::string Narrow(const std::wstring& text);

}  // namespace bwtest
