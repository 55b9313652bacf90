#pragma once
// Files, folders and the private trash for the reliability tests, and commands run on the
// Unix side of Wine: the truly outside actor, which may do what Wine refuses a Windows
// program (remove a watched folder, take away access rights).
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "winbase/file_paths.h"

namespace reltest {

// A new empty folder C:\bwrel\<name>, emptied first if it exists.
std::wstring NewRoot(const std::wstring& name);
void MakeFile(const std::wstring& path, const std::string& content = "x");
void MakeDir(const std::wstring& path);
using bw::Exists;
std::string ReadText(const std::wstring& path);
// For good, no confirmation, files and folders alike.
void RemoveTree(const std::wstring& path);
// The names directly in a folder (no "." or ".."), as the file system has them.
std::set<std::wstring> DiskNames(const std::wstring& folder);
// Every file and folder under `root`, as paths relative to it ("a", "sub\b").
std::set<std::wstring> TreeNames(const std::wstring& root);

// The Unix path Wine keeps a Windows path at.
std::string UnixPath(const std::wstring& windowsPath);
// Runs a /bin/sh script on the Unix side and waits for it while this thread's messages
// are handled. Wine gives no usable handle for a Unix process, so the script marks its
// end with a file. Returns false when it did not end within the deadline.
bool RunUnix(const std::string& script, DWORD timeoutMs = 20000);
// Single quotes for sh.
std::string ShellQuote(const std::string& text);

// The private trash ($BW_TRASH) as Windows reaches it, its entries and emptying it.
std::wstring TrashFolder();
std::set<std::wstring> TrashNames();
void ClearTrash();
// Sends a file to the bin without asking.
void Recycle(const std::wstring& path);

// One line "fault injected: <what>" for the report (tests/reliability/report).
void NoteFault(const std::string& what);

// UTF-8 for messages.
std::string Utf8(const std::wstring& text);
// The first `limit` characters for a message, printable ASCII as it is and anything else
// as \uXXXX, with the length behind a longer text.
std::string Printable(const std::wstring& text, std::size_t limit = 60);

}  // namespace reltest
