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

// True under Wine on a Linux host, where a HostFolder can be opened.
bool HostReadsAvailable();

// The Unix path Wine maps a Windows path to (wine_get_unix_file_name); empty when there
// is none or not under Wine.
std::string HostPathOf(const std::wstring& path);

// The Windows path Wine gives a Unix path (wine_get_dos_file_name); absent when Wine
// gives none.
std::optional<std::wstring> WindowsPathOfHost(const std::string& path);

// Whether the Unix path names a directory (following links); false when it names
// anything else or cannot be looked at; absent where HostReadsAvailable() is false.
std::optional<bool> HostIsDirectory(const std::string& path);

// A folder of the host held open, so that its entries are found by their names alone:
// the kernel looks a path up one folder at a time. Names are single entries (no '/').
class HostFolder {
public:
    // Opened only where HostReadsAvailable() and the path is not empty; searching it
    // needs no right to list it.
    explicit HostFolder(const std::string& path);
    ~HostFolder();
    HostFolder(HostFolder&& other) noexcept;
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;
    HostFolder& operator=(HostFolder&&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // True when it could not be opened because it is not there (no such path, or a part
    // of it is no folder), so nothing in it can be either.
    bool Missing() const { return missing_; }
    // The whole content of the regular file `name` when it has at most `limit` bytes;
    // absent when it is no regular file, cannot be opened or read, is larger, or the
    // folder is not open.
    std::optional<std::string> Read(const std::string& name, std::size_t limit) const;
    // Whether `name` is a directory (following links); false when it is anything else or
    // cannot be looked at; absent when the folder is not open.
    std::optional<bool> IsDirectory(const std::string& name) const;

private:
    long fd_ = -1;
    bool missing_ = false;
};

}  // namespace bw
