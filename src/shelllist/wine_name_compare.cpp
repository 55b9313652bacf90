#include "shelllist/wine_name_compare.h"

#include <cstring>

#include "shelllist/com_ptr.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// Wine's shell32 (pidl.h): the identifier's size, then its type, then for a file or a
// folder a byte, the size, date, time and attributes, and the ANSI names.
constexpr std::size_t kTypeAt = 2;
constexpr std::size_t kNameAt = 14;
constexpr BYTE kWineFolder = 0x31;  // PT_FOLDER
constexpr BYTE kWineFile = 0x32;    // PT_VALUE

// CLSID_ShellFSFolder and CLSID_ShellDesktop.
constexpr CLSID kFileSystemFolder = {
    0xF3364BA0, 0x65B9, 0x11CE, {0xA9, 0xBA, 0x00, 0xAA, 0x00, 0x4A, 0xE8, 0x37}};
constexpr CLSID kDesktopFolder = {
    0x00021400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The ANSI name of a one-entry file or folder identifier, or null where it has another
// layout (or its name does not end inside it).
const char* NameOf(PCUITEMID_CHILD id) {
    const auto* bytes = reinterpret_cast<const BYTE*>(id);
    USHORT size = 0;
    std::memcpy(&size, bytes, sizeof size);
    if (size <= kNameAt) return nullptr;
    const BYTE type = bytes[kTypeAt];
    if (type != kWineFolder && type != kWineFile) return nullptr;
    USHORT next = 0;
    std::memcpy(&next, bytes + size, sizeof next);
    if (next != 0) return nullptr;  // not a single entry
    const auto* name = reinterpret_cast<const char*>(bytes + kNameAt);
    if (!std::memchr(name, 0, size - kNameAt)) return nullptr;
    return name;
}

}  // namespace

WineNameCompare::WineNameCompare(IShellFolder* folder) {
    if (!folder || !RunningOnWine()) return;
    ComPtr<IPersist> persist;
    CLSID kind{};
    if (FAILED(folder->QueryInterface(IID_IPersist, persist.PutVoid())) || !persist ||
        FAILED(persist->GetClassID(&kind)))
        return;
    active_ = IsEqualCLSID(kind, kFileSystemFolder) || IsEqualCLSID(kind, kDesktopFolder);
}

bool WineNameCompare::Compare(PCUITEMID_CHILD a, PCUITEMID_CHILD b, int& sign) const {
    if (!active_ || !a || !b) return false;
    const char* nameA = NameOf(a);
    const char* nameB = NameOf(b);
    if (!nameA || !nameB) return false;
    const BYTE typeA = reinterpret_cast<const BYTE*>(a)[kTypeAt];
    const BYTE typeB = reinterpret_cast<const BYTE*>(b)[kTypeAt];
    if (typeA != typeB) {
        sign = typeA < typeB ? -1 : 1;
        return true;
    }
    // Wine compares copies cut to MAX_PATH - 1 characters.
    char copyA[MAX_PATH], copyB[MAX_PATH];
    lstrcpynA(copyA, nameA, MAX_PATH);
    lstrcpynA(copyB, nameB, MAX_PATH);
    const int order = lstrcmpiA(copyA, copyB);
    sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return true;
}

}  // namespace bw
