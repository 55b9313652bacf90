#pragma once
// Wine's own names for the Unix host's files, and reading small ones straight from the
// host's kernel.
//
// Every file a program opens under Wine costs three round trips to Wine's server (the
// open, handing over the descriptor for the first read, the close), about 0.2 ms in all;
// a listing that reads thousands of small records spends nearly all of its time there.
// Under Wine on Linux the program is itself a Linux process and may ask the kernel
// directly. Only regular files are read that way; for anything else the caller keeps
// the Windows route, so the outcome is the one Wine would give.
#include <cstddef>
#include <optional>
#include <string>

namespace bw {

// True under Wine on a Linux host, where ReadHostFile can work.
bool HostReadsAvailable();

// The Unix path Wine maps a Windows path to (wine_get_unix_file_name); empty when there
// is none or not under Wine.
std::string HostPathOf(const std::wstring& path);

// The Windows path Wine gives a Unix path (wine_get_dos_file_name); absent when Wine
// gives none.
std::optional<std::wstring> WindowsPathOfHost(const std::string& path);

// Whether the Unix path names a directory (following links); false when it names
// anything else or cannot be looked at; absent when HostReadsAvailable() is false.
std::optional<bool> HostIsDirectory(const std::string& path);

// The whole content of the regular file at the Unix path, when it has at most `limit`
// bytes; absent when it is no regular file, cannot be opened or read, is larger, or
// HostReadsAvailable() is false.
std::optional<std::string> ReadHostFile(const std::string& path, std::size_t limit);

}  // namespace bw
