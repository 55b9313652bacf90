#include "winbase/host_files.h"

#include <windows.h>

#include <cstring>

#include "winbase/wine.h"

namespace bw {
namespace {

template <typename Function>
Function WineExport(const wchar_t* module, const char* name) {
    HMODULE loaded = GetModuleHandleW(module);
    return loaded
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)))
               : nullptr;
}

#if defined(__GNUC__) && defined(__i386__)
// Linux's i386 system calls, through the gate every i386 Linux process has (a 64-bit
// kernel keeps it for 32-bit code too).
long LinuxCall(long number, long a, long b, long c) {
    long result;
    asm volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c) : "memory");
    return result;
}
constexpr long kRead = 3, kOpen = 5, kClose = 6, kStat64 = 195, kFstat64 = 197;
constexpr long kReadOnly = 0, kNonBlocking = 04000, kLargeFile = 0100000, kCloseOnExec = 02000000;
// struct stat64 of i386 Linux: 96 bytes, st_mode at 16, st_size at 44.
constexpr std::size_t kStatSize = 96, kModeAt = 16, kSizeAt = 44;
constexpr unsigned kTypeMask = 0170000, kRegular = 0100000, kDirectory = 0040000;

std::optional<std::string> ReadRegular(const std::string& path, std::size_t limit) {
    // Non-blocking, so a FIFO never holds the program; it is not a regular file anyway.
    const long fd = LinuxCall(kOpen, reinterpret_cast<long>(path.c_str()),
                              kReadOnly | kNonBlocking | kLargeFile | kCloseOnExec, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    alignas(8) unsigned char stat[kStatSize];
    if (LinuxCall(kFstat64, fd, reinterpret_cast<long>(stat), 0) == 0) {
        unsigned mode;
        long long size;
        std::memcpy(&mode, stat + kModeAt, sizeof mode);
        std::memcpy(&size, stat + kSizeAt, sizeof size);
        if ((mode & kTypeMask) == kRegular && size >= 0 &&
            static_cast<unsigned long long>(size) <= limit) {
            std::string read(static_cast<std::size_t>(size), '\0');
            std::size_t got = 0;
            for (;;) {
                if (got == read.size()) {
                    content = std::move(read);
                    break;
                }
                const long n = LinuxCall(kRead, fd, reinterpret_cast<long>(read.data() + got),
                                         static_cast<long>(read.size() - got));
                if (n == 0) {  // shorter than when it was looked at
                    read.resize(got);
                    content = std::move(read);
                    break;
                }
                if (n < 0) break;
                got += static_cast<std::size_t>(n);
            }
        }
    }
    LinuxCall(kClose, fd, 0, 0);
    return content;
}
#endif

}  // namespace

bool HostReadsAvailable() {
#if defined(__GNUC__) && defined(__i386__)
    static const bool available = [] {
        if (!RunningOnWine()) return false;
        using HostVersion = void(CDECL*)(const char**, const char**);
        const auto hostVersion = WineExport<HostVersion>(L"ntdll.dll", "wine_get_host_version");
        if (!hostVersion) return false;
        const char* system = nullptr;
        const char* release = nullptr;
        hostVersion(&system, &release);
        return system && std::strcmp(system, "Linux") == 0;
    }();
    return available;
#else
    return false;
#endif
}

std::string HostPathOf(const std::wstring& path) {
    if (!RunningOnWine()) return {};
    using UnixName = char*(CDECL*)(const wchar_t*);
    static const auto unixName = WineExport<UnixName>(L"kernel32.dll", "wine_get_unix_file_name");
    if (!unixName) return {};
    char* name = unixName(path.c_str());
    if (!name) return {};
    std::string result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::optional<std::wstring> WindowsPathOfHost(const std::string& path) {
    if (!RunningOnWine()) return std::nullopt;
    using DosName = wchar_t*(CDECL*)(const char*);
    static const auto dosName = WineExport<DosName>(L"kernel32.dll", "wine_get_dos_file_name");
    if (!dosName) return std::nullopt;
    wchar_t* name = dosName(path.c_str());
    if (!name) return std::nullopt;
    std::wstring result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::optional<bool> HostIsDirectory(const std::string& path) {
#if defined(__GNUC__) && defined(__i386__)
    if (HostReadsAvailable()) {
        alignas(8) unsigned char stat[kStatSize];
        if (LinuxCall(kStat64, reinterpret_cast<long>(path.c_str()), reinterpret_cast<long>(stat),
                      0) != 0)
            return false;
        unsigned mode;
        std::memcpy(&mode, stat + kModeAt, sizeof mode);
        return (mode & kTypeMask) == kDirectory;
    }
#endif
    (void)path;
    return std::nullopt;
}

std::optional<std::string> ReadHostFile(const std::string& path, std::size_t limit) {
#if defined(__GNUC__) && defined(__i386__)
    if (HostReadsAvailable()) return ReadRegular(path, limit);
#endif
    (void)path;
    (void)limit;
    return std::nullopt;
}

}  // namespace bw
