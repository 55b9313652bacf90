/*
 * Asks Wine for path names through its own exports, and reads files of a Linux host by raw system
 * calls, which are compiled in for i386 only. HostReadsAvailable settles once whether those calls
 * can be used, and the HostFolder constructor and HostIsDirectory ask it before making one. An
 * opened HostFolder keeps a descriptor from which Read and IsDirectory look names up; Read opens a
 * second one for the file, has ReadOpen read it and closes it itself. A failed call shows in the
 * result, which is then empty, absent or false.
 */
#include "winbase/host_files.h"

#include <windows.h>

#include <cstring>

#include "winbase/wine.h"

namespace bw {
namespace {

// Finds an export in a module that is already loaded, as GetModuleHandleW loads nothing. Null when
// the module or the name is not there, which callers must test before calling.
template <typename Function>
Function WineExport(const wchar_t* module, const char* name) {
    HMODULE loaded = GetModuleHandleW(module);
    return loaded
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)))
               : nullptr;
}

#if defined(__GNUC__) && defined(__i386__)
// Linux's i386 system calls, through the gate every i386 Linux process has (a 64-bit
// kernel keeps it for 32-bit code too). A negative result is the error number.
long LinuxCall(long number, long a, long b = 0, long c = 0, long d = 0) {
    // The buffers travel as plain integers, so the memory clobber is what tells the compiler that
    // the kernel reads and writes them. Without it a buffer filled by the call could be taken as
    // unchanged.
    long result;
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(number), "b"(a), "c"(b), "d"(c), "S"(d)
                 : "memory");
    return result;
}
constexpr long kNoEntry = 2, kNotFolder = 20, kNoSuchCall = 38;  // ENOENT, ENOTDIR, ENOSYS
constexpr long kGetProcessId = 20;
constexpr long kRead = 3, kClose = 6, kFstat64 = 197, kOpenAt = 295, kFstatAt64 = 300;
constexpr long kReadOnly = 0, kNonBlocking = 04000, kLargeFile = 0100000, kDirectoryOnly = 0200000,
               kCloseOnExec = 02000000, kPathOnly = 010000000, kCurrentFolder = -100;
// struct stat64 of i386 Linux: 96 bytes, st_mode at 16, st_size at 44.
constexpr std::size_t kStatSize = 96, kModeAt = 16, kSizeAt = 44;
constexpr unsigned kTypeMask = 0170000, kRegular = 0100000, kDirectory = 0040000;

struct Stat {
    unsigned mode = 0;
    long long size = 0;
};

// Copies the fields out bytewise, since the size at offset 44 is not aligned for an eight-byte
// value.
Stat ReadStat(const unsigned char* raw) {
    Stat stat;
    std::memcpy(&stat.mode, raw + kModeAt, sizeof stat.mode);
    std::memcpy(&stat.size, raw + kSizeAt, sizeof stat.size);
    return stat;
}

// A 32-bit Linux process always has the gate; a 64-bit one running the program as 32-bit
// code (Wine's newer WoW64 mode) has it only where the kernel keeps 32-bit system calls,
// and elsewhere the gate faults. So it is tried once, with the fault caught and the call
// counted as missing.
DWORD probingThread = 0;

// Turns a fault on the gate into an ordinary failed call. Faults of other threads, or at other
// instructions, are passed on to the next handler.
LONG CALLBACK SkipMissingGate(EXCEPTION_POINTERS* info) {
    CONTEXT* context = info->ContextRecord;
    if (GetCurrentThreadId() != probingThread) return EXCEPTION_CONTINUE_SEARCH;
    const auto* at = reinterpret_cast<const unsigned char*>(context->Eip);
    if (at[0] != 0xCD || at[1] != 0x80) return EXCEPTION_CONTINUE_SEARCH;  // not int $0x80
    // The instruction is two bytes long, so execution resumes just after it with -38 in the result
    // register, as if the kernel had answered that there is no such call.
    context->Eip += 2;
    context->Eax = static_cast<DWORD>(-kNoSuchCall);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Tries the gate with a call that takes no arguments and changes nothing. A working gate gives a
// positive process id; a skipped one gives -38, so the answer is false.
bool GateWorks() {
    probingThread = GetCurrentThreadId();
    // Placed first in the chain, and removed right after the one call. If it cannot be installed
    // the gate is not tried, since a fault would then go uncaught.
    void* handler = AddVectoredExceptionHandler(1, SkipMissingGate);
    if (!handler) return false;
    const long processId = LinuxCall(kGetProcessId, 0);
    RemoveVectoredExceptionHandler(handler);
    probingThread = 0;
    return processId > 0;
}

// The path is looked up from the folder's descriptor, and the zero flags make the kernel follow a
// link to its target.
bool IsDirectoryAt(long folder, const std::string& path) {
    alignas(8) unsigned char raw[kStatSize];
    if (LinuxCall(kFstatAt64, folder, reinterpret_cast<long>(path.c_str()),
                  reinterpret_cast<long>(raw), 0) != 0)
        return false;
    return (ReadStat(raw).mode & kTypeMask) == kDirectory;
}

// Type and size are asked of the open descriptor, so they belong to the very file that is read,
// even if its name is replaced meanwhile. The limit itself is still allowed. The descriptor stays
// the caller's to close.
std::optional<std::string> ReadOpen(long fd, std::size_t limit) {
    alignas(8) unsigned char raw[kStatSize];
    if (LinuxCall(kFstat64, fd, reinterpret_cast<long>(raw)) != 0) return std::nullopt;
    const Stat stat = ReadStat(raw);
    if ((stat.mode & kTypeMask) != kRegular || stat.size < 0 ||
        static_cast<unsigned long long>(stat.size) > limit)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(stat.size), '\0');
    std::size_t got = 0;
    // One read may return less than asked, so it goes on from where the last one ended. The size
    // seen at the start is the ceiling: what is appended later is not read.
    while (got < content.size()) {
        const long n = LinuxCall(kRead, fd, reinterpret_cast<long>(content.data() + got),
                                 static_cast<long>(content.size() - got));
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // shorter than when it was looked at
        got += static_cast<std::size_t>(n);
    }
    // A file seen with 100 bytes that ends after 60 gives 60, without the zero bytes of the
    // prepared string.
    content.resize(got);
    return content;
}
#endif

}  // namespace

bool HostReadsAvailable() {
#if defined(__GNUC__) && defined(__i386__)
    // Worked out at the first call and kept. The order matters: the gate is tried only once Wine
    // has named the host as Linux, because the call numbers are Linux's own.
    static const bool available = [] {
        if (!RunningOnWine()) return false;
        using HostVersion = void(CDECL*)(const char**, const char**);
        const auto hostVersion = WineExport<HostVersion>(L"ntdll.dll", "wine_get_host_version");
        if (!hostVersion) return false;
        const char* system = nullptr;
        const char* release = nullptr;
        hostVersion(&system, &release);
        return system && std::strcmp(system, "Linux") == 0 && GateWorks();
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
    // Wine allocates the name on the process heap and leaves it to the caller, so it is copied
    // first and then freed.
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

HostFolder::HostFolder(const std::string& path) {
#if defined(__GNUC__) && defined(__i386__)
    if (!HostReadsAvailable() || path.empty()) return;
    // A path-only descriptor serves as a starting point for lookups but cannot itself be read.
    const long fd = LinuxCall(kOpenAt, kCurrentFolder, reinterpret_cast<long>(path.c_str()),
                              kPathOnly | kDirectoryOnly | kCloseOnExec);
    if (fd >= 0) fd_ = fd;
    // Only these two errors prove absence. After any other, such as a denied permission, the
    // folder is neither open nor missing.
    missing_ = fd == -kNoEntry || fd == -kNotFolder;
#else
    (void)path;
#endif
}

HostFolder::~HostFolder() {
#if defined(__GNUC__) && defined(__i386__)
    if (fd_ >= 0) LinuxCall(kClose, fd_);
#endif
}

// The source gives up its descriptor, or both destructors would close the same number, which might
// by then belong to another file.
HostFolder::HostFolder(HostFolder&& other) noexcept : fd_(other.fd_), missing_(other.missing_) {
    other.fd_ = -1;
}

std::optional<std::string> HostFolder::Read(const std::string& name, std::size_t limit) const {
#if defined(__GNUC__) && defined(__i386__)
    // A name starting with a slash would make the kernel ignore the folder's descriptor, and one
    // with a slash inside would lead below the folder.
    if (fd_ < 0 || name.find('/') != std::string::npos) return std::nullopt;
    // Non-blocking, so a FIFO never holds the program; it is no regular file anyway.
    const long fd = LinuxCall(kOpenAt, fd_, reinterpret_cast<long>(name.c_str()),
                              kReadOnly | kNonBlocking | kLargeFile | kCloseOnExec);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content = ReadOpen(fd, limit);
    LinuxCall(kClose, fd);
    return content;
#else
    (void)name;
    (void)limit;
    return std::nullopt;
#endif
}

std::optional<bool> HostFolder::IsDirectory(const std::string& name) const {
#if defined(__GNUC__) && defined(__i386__)
    if (fd_ < 0 || name.find('/') != std::string::npos) return std::nullopt;
    return IsDirectoryAt(fd_, name);
#else
    (void)name;
    return std::nullopt;
#endif
}

std::optional<bool> HostIsDirectory(const std::string& path) {
#if defined(__GNUC__) && defined(__i386__)
    // The start folder matters only for a relative path; an absolute one is looked up from the
    // root.
    if (HostReadsAvailable()) return IsDirectoryAt(kCurrentFolder, path);
#endif
    (void)path;
    return std::nullopt;
}

}  // namespace bw
