#include "shelllist/wine_bin_listing.h"

#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>

#include "core/trash_info.h"
#include "shelllist/com_ptr.h"
#include "shelllist/recycle_bin_bridge.h"
#include "winbase/host_files.h"
#include "winbase/wine.h"

namespace bw::shell {
namespace {

constexpr UINT kUnixCodePage = 65010;            // Wine's code page of Unix names (CP_UNIXCP)
constexpr std::size_t kLongestRecord = 1 << 16;  // longer ones are read Wine's way

bool IsWineBin(IShellFolder* folder) {
    ComPtr<IPersist> persist;
    CLSID id{};
    return SUCCEEDED(folder->QueryInterface(IID_IPersist, persist.PutVoid())) && persist &&
           SUCCEEDED(persist->GetClassID(&id)) && IsEqualCLSID(id, CLSID_RecycleBin);
}

// The entry's name as the host holds it, when it is an ordinary name the kernel can be
// asked for: valid UTF-16 without separators or the private-use characters Wine maps
// odd Unix bytes to, so the bytes name the very file Wine's own look-up finds first.
std::optional<std::string> HostName(const wchar_t* name) {
    for (const wchar_t* c = name; *c; ++c)
        if (*c == L'/' || *c == L'\\' || (*c >= 0xE000 && *c <= 0xF8FF)) return std::nullopt;
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, name, -1, bytes.data(), size, nullptr,
                        nullptr);
    bytes.pop_back();
    return bytes;
}

// The record read the way Wine's bin reads it: absent when it cannot be opened (the
// entry is then left out), empty when it cannot be read.
std::optional<std::string> ReadRecordWinesWay(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    DWORD size = GetFileSize(file, nullptr);
    std::string text(size == INVALID_FILE_SIZE ? 0 : size, '\0');
    if (!ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &size, nullptr)) size = 0;
    text.resize(size);
    CloseHandle(file);
    return text;
}

// The Windows paths Wine gives the originals' Unix paths (wine_get_dos_file_name, some
// ten stat calls each). Wine finds a path's drive from the deepest of its folders that is
// a drive's root, the path itself included when it is a directory; so for an original
// that is no directory (the usual case: it was moved to the trash) under a folder with
// a plain name, the path is its folder's and the name, and the folder is asked once.
class WindowsPaths {
public:
    std::optional<std::wstring> Of(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        if (path.empty() || path[0] != '/' || slash == 0 || path[slash - 1] == '/')
            return WindowsPathOfHost(path);
        const std::string name = path.substr(slash + 1);
        if (!IsPlainName(name)) return WindowsPathOfHost(path);
        Folder& folder = FolderOf(path.substr(0, slash));
        // A directory the original's path names again may be a drive's root itself.
        const bool directory = folder.host.IsOpen() ? folder.host.IsDirectory(name).value_or(true)
                               : folder.host.Missing() ? false
                                                       : HostIsDirectory(path).value_or(true);
        if (directory || !folder.windows) return WindowsPathOfHost(path);
        std::wstring windows = *folder.windows;
        if (windows.empty() || windows.back() != L'\\') windows += L'\\';
        windows.append(name.begin(), name.end());
        return windows;
    }

private:
    struct Folder {
        std::optional<std::wstring> windows;
        HostFolder host;
    };
    // Folders are kept open for the entries in them, a few dozen at most: a bin of
    // originals from thousands of folders must not use up the process's descriptors.
    static constexpr std::size_t kOpenFolders = 64;

    Folder& FolderOf(const std::string& path) {
        auto known = folders_.find(path);
        if (known == folders_.end()) {
            const bool open = folders_.size() < kOpenFolders;
            known = folders_
                        .emplace(path, Folder{WindowsPathOfHost(path),
                                              HostFolder(open ? path : std::string())})
                        .first;
        }
        return known->second;
    }

    // Printable ASCII, the same characters in every code page Wine gives Unix names, and
    // not "." or "..", which Wine's walk up the folders treats on their own.
    static bool IsPlainName(std::string_view name) {
        if (name.empty() || name == "." || name == "..") return false;
        for (char c : name)
            if (c < 0x20 || c > 0x7E) return false;
        return true;
    }
    std::map<std::string, Folder> folders_;
};

// What the record says, written into the entry's data as Wine's bin writes it:
// cFileName gets the original's Windows path (or, when Wine gives none, its Unix file
// name) and ftLastAccessTime the deletion time.
void ApplyRecord(const std::string& text, WIN32_FIND_DATAW& data, WindowsPaths& windowsPaths) {
    const TrashInfo info = ReadTrashInfo(text);
    for (const std::string& path : info.paths) {
        if (const auto windows = windowsPaths.Of(path)) {
            lstrcpynW(data.cFileName, windows->c_str(), MAX_PATH);
        } else {
            const std::size_t slash = path.rfind('/');
            const char* file = path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
            MultiByteToWideChar(kUnixCodePage, 0, file, -1, data.cFileName, MAX_PATH);
        }
    }
    for (const TrashInfo::Date& date : info.dates) {
        SYSTEMTIME time{static_cast<WORD>(date.year),
                        static_cast<WORD>(date.month),
                        0,
                        static_cast<WORD>(date.day),
                        static_cast<WORD>(date.hour),
                        static_cast<WORD>(date.minute),
                        static_cast<WORD>(date.second),
                        0};
        FILETIME local;
        if (SystemTimeToFileTime(&time, &local))
            LocalFileTimeToFileTime(&local, &data.ftLastAccessTime);
    }
}

// Wine's bin item (recycle_bin_bridge.h) for the entry's data and name.
ChildIdList MakeItem(const WIN32_FIND_DATAW& data, const std::wstring& entry) {
    const std::size_t nameBytes = (entry.size() + 1) * sizeof(wchar_t);
    const std::size_t size = kWineBinNameAt + nameBytes;
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(size + sizeof(USHORT)));
    if (!bytes) throw std::bad_alloc();
    const auto cb = static_cast<USHORT>(size);
    std::memcpy(bytes, &cb, sizeof cb);
    bytes[sizeof cb] = 0;
    std::memcpy(bytes + kWineBinDataAt, &data, sizeof data);
    std::memcpy(bytes + kWineBinNameAt, entry.c_str(), nameBytes);
    bytes[size] = bytes[size + 1] = 0;  // the list's end
    return ChildIdList::Adopt(reinterpret_cast<PITEMID_CHILD>(bytes));
}

}  // namespace

std::optional<std::vector<ChildIdList>> ListWineBin(IShellFolder* folder) {
    if (!HostReadsAvailable() || !folder || !IsWineBin(folder)) return std::nullopt;
    const std::wstring trash = WineTrashFolder();
    if (trash.empty()) return std::nullopt;
    const std::wstring files = trash + L"\\files", records = trash + L"\\info";
    const HostFolder hostRecords(HostPathOf(records));
    if (!hostRecords.IsOpen()) return std::nullopt;  // Wine's bin makes what is missing; let it

    std::vector<ChildIdList> items;
    WindowsPaths windowsPaths;
    // Wine's bin fills one record for the whole walk, so what a longer name before left
    // behind a name's end differs from walk to walk; here it starts from zeros.
    WIN32_FIND_DATAW found{};
    HANDLE walk = FindFirstFileW((files + L"\\*").c_str(), &found);
    if (walk == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_NO_MORE_FILES)
            return items;
        return std::nullopt;
    }
    struct Closing {
        HANDLE walk;
        ~Closing() { FindClose(walk); }
    } closing{walk};
    // Each entry is made into its item as the walk goes, as Wine's bin does, so that a
    // large bin is not held twice.
    do {
        if (!std::wcscmp(found.cFileName, L".") || !std::wcscmp(found.cFileName, L"..")) continue;
        const std::wstring name = found.cFileName;
        std::optional<std::string> record;
        if (const auto hostName = HostName(name.c_str()))
            record = hostRecords.Read(*hostName + ".trashinfo", kLongestRecord);
        if (!record) record = ReadRecordWinesWay(records + L"\\" + name + L".trashinfo");
        if (!record) continue;  // no record: Wine's bin leaves the entry out
        // The item's data begins as the entry's own, its name included; the record
        // writes over parts of it.
        WIN32_FIND_DATAW data = found;
        ApplyRecord(*record, data, windowsPaths);
        items.push_back(MakeItem(data, name));
    } while (FindNextFileW(walk, &found));
    return items;
}

}  // namespace bw::shell
