#include "shelllist/wine_name_compare.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/shell_run_sort.h"
#include "shelllist/com_ptr.h"
#include "shelllist/run_parts.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// Wine's shell32 (pidl.h): the identifier's size, then its type, then for a file or a
// folder a byte, the size, date, time and attributes, and the ANSI names.
constexpr std::size_t kTypeAt = 2;
constexpr std::size_t kAttributesAt = 12;  // the file's attributes, a WORD
constexpr std::size_t kNameAt = 14;
constexpr BYTE kWineFolder = 0x31;  // PT_FOLDER
constexpr BYTE kWineFile = 0x32;    // PT_VALUE

// CLSID_ShellFSFolder, CLSID_MyDocuments and CLSID_ShellDesktop. Personal is shell32's
// file-system folder made under a class of its own (shfldr_fs.c); its items, names and
// attributes are the file-system folder's.
constexpr CLSID kFileSystemFolder = {
    0xF3364BA0, 0x65B9, 0x11CE, {0xA9, 0xBA, 0x00, 0xAA, 0x00, 0x4A, 0xE8, 0x37}};
constexpr CLSID kPersonalFolder = {
    0x450D8FBA, 0xAD25, 0x11D0, {0x98, 0xA8, 0x08, 0x00, 0x36, 0x1B, 0x11, 0x03}};
constexpr CLSID kDesktopFolder = {
    0x00021400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The ANSI name of a one-entry file or folder identifier, or null where it has another
// layout (or its name does not end inside it).
const char* NameOf(PCUITEMID_CHILD id) {
    if (!id) return nullptr;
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

// Behind the ANSI names a Wine identifier holds its UTF-16 part: a size, dates, and the
// name, at an even offset the identifier's last two bytes give (shell32's FileStructW,
// found as its _ILGetFileStructW finds it).
constexpr std::size_t kFileStructAt = 15;  // the size, the type, the 12 bytes before the ANSI names
constexpr std::size_t kWidePartSize = 22;  // the UTF-16 part with a one-character name
constexpr std::size_t kWideNameAt = 20;    // the name within the UTF-16 part

// Where the UTF-16 name begins and how many characters it has before its end; false
// where the identifier holds none as Wine checks it.
bool WideNameOf(PCUITEMID_CHILD id, std::size_t& at, std::size_t& length) {
    const auto* bytes = reinterpret_cast<const BYTE*>(id);
    USHORT size = 0, offset = 0, partSize = 0;
    std::memcpy(&size, bytes, sizeof size);
    if (size < kFileStructAt + kWidePartSize + sizeof offset) return false;
    std::memcpy(&offset, bytes + size - sizeof offset, sizeof offset);
    if ((offset & 1) || offset < kFileStructAt || offset > size - sizeof offset - kWidePartSize)
        return false;
    std::memcpy(&partSize, bytes + offset, sizeof partSize);
    if (size != offset + partSize) return false;
    at = offset + kWideNameAt;
    const std::size_t room = (size - sizeof offset - at) / sizeof(wchar_t);
    for (length = 0; length < room; ++length) {
        wchar_t c;
        std::memcpy(&c, bytes + at + length * sizeof c, sizeof c);
        if (c == 0) return true;
    }
    return false;  // the name does not end inside the identifier
}

BYTE TypeOf(PCUITEMID_CHILD id) { return reinterpret_cast<const BYTE*>(id)[kTypeAt]; }

// Both known to NameOf.
int SignOf(PCUITEMID_CHILD a, PCUITEMID_CHILD b) {
    const BYTE typeA = TypeOf(a), typeB = TypeOf(b);
    if (typeA != typeB) return typeA < typeB ? -1 : 1;
    // Wine compares copies cut to MAX_PATH - 1 characters.
    char copyA[MAX_PATH], copyB[MAX_PATH];
    lstrcpynA(copyA, NameOf(a), MAX_PATH);
    lstrcpynA(copyB, NameOf(b), MAX_PATH);
    const int order = lstrcmpiA(copyA, copyB);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool AsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether an ANSI name, cut as shell32 cuts it, has the extension "lnk" in any case, as
// shell32 finds it (PathFindExtensionA: after the last dot that no space or backslash
// follows) and compares it (lstrcmpiA, 1.5 microseconds a call). A name in ASCII whose
// extension is letters and digits alone is looked at here: the comparison of letters and
// digits tells them apart by nothing but their case.
bool EndsInLnk(const char* ansi) {
    std::size_t length = 0;
    const char* dot = nullptr;
    for (; length < MAX_PATH - 1 && ansi[length]; ++length) {
        const auto c = static_cast<unsigned char>(ansi[length]);
        if (c >= 0x80) break;
        if (c == '\\' || c == ' ')
            dot = nullptr;
        else if (c == '.')
            dot = ansi + length;
    }
    if (length == MAX_PATH - 1 || !ansi[length]) {
        if (!dot) return false;
        const char* extension = dot + 1;
        const auto size = static_cast<std::size_t>(ansi + length - extension);
        if (std::all_of(extension, extension + size,
                        [](char c) { return AsciiLetterOrDigit(static_cast<unsigned char>(c)); }))
            return size == 3 && (extension[0] | 0x20) == 'l' && (extension[1] | 0x20) == 'n' &&
                   (extension[2] | 0x20) == 'k';
    }
    char name[MAX_PATH];
    lstrcpynA(name, ansi, MAX_PATH);
    const char* found = *name ? PathFindExtensionA(name) : "";
    return *found && lstrcmpiA(found + 1, "lnk") == 0;
}

}  // namespace

const char* WineFileAnsiName(PCUITEMID_CHILD id) {
    const char* name = NameOf(id);
    return name && TypeOf(id) == kWineFile ? name : nullptr;
}

WORD WineFolderFileAttributes(PCUITEMID_CHILD id) {
    if (!NameOf(id) || TypeOf(id) != kWineFolder) return 0;
    WORD attributes = 0;
    std::memcpy(&attributes, reinterpret_cast<const BYTE*>(id) + kAttributesAt, sizeof attributes);
    return attributes;
}

bool IsWineFileFolder(IShellFolder* folder) {
    if (!folder || !RunningOnWine()) return false;
    ComPtr<IPersist> persist;
    CLSID kind{};
    if (FAILED(folder->QueryInterface(IID_IPersist, persist.PutVoid())) || !persist ||
        FAILED(persist->GetClassID(&kind)))
        return false;
    return IsEqualCLSID(kind, kFileSystemFolder) || IsEqualCLSID(kind, kPersonalFolder) ||
           IsEqualCLSID(kind, kDesktopFolder);
}

WineNameCompare::WineNameCompare(IShellFolder* folder) : active_(IsWineFileFolder(folder)) {}

bool WineNameCompare::Knows(PCUITEMID_CHILD id) const { return active_ && NameOf(id); }

bool WineNameCompare::Compare(PCUITEMID_CHILD a, PCUITEMID_CHILD b, int& sign) const {
    if (!Knows(a) || !Knows(b)) return false;
    sign = SignOf(a, b);
    return true;
}

bool WineNameCompare::ParsingName(PCUITEMID_CHILD id, std::wstring& name) const {
    std::size_t at = 0, length = 0;
    // Longer names the two folders cut at different lengths; the folder says which.
    if (!Knows(id) || !WideNameOf(id, at, length) || length >= MAX_PATH - 1) return false;
    name.resize(length);
    std::memcpy(name.data(), reinterpret_cast<const BYTE*>(id) + at, length * sizeof(wchar_t));
    return true;
}

bool WineNameCompare::ComparesByNameKey(PCUITEMID_CHILD id, std::wstring_view name,
                                        bool folder) const {
    if (!Knows(id) || (TypeOf(id) == kWineFolder) != folder || name.size() >= MAX_PATH - 1)
        return false;
    const char* ansi = NameOf(id);
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] >= 0x80 || name[i] == 0 || static_cast<unsigned char>(ansi[i]) != name[i])
            return false;
    return ansi[name.size()] == 0;
}

bool WineNameCompare::Attributes(PCUITEMID_CHILD id, SFGAOF asked, SFGAOF& attributes) const {
    if (!Knows(id) || asked == 0) return false;
    const auto* bytes = reinterpret_cast<const BYTE*>(id);
    WORD fileAttributes = 0;
    std::memcpy(&fileAttributes, bytes + kAttributesAt, sizeof fileAttributes);
    if (fileAttributes == 0) return false;  // Wine asks the file system then
    // shell32's SHELL32_GetItemAttributes for a file-system item: what it supports of the
    // asked, the attributes every such item has, then the file's own.
    constexpr SFGAOF kSupported =
        SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME | SFGAO_CANDELETE |
        SFGAO_HASPROPSHEET | SFGAO_DROPTARGET | SFGAO_LINK | SFGAO_READONLY | SFGAO_HIDDEN |
        SFGAO_FILESYSANCESTOR | SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER;
    constexpr SFGAOF kFolderOnly = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR |
                                   SFGAO_STORAGEANCESTOR | SFGAO_STORAGE;
    SFGAOF result = (asked & kSupported) | SFGAO_FILESYSTEM | SFGAO_DROPTARGET |
                    SFGAO_HASPROPSHEET | SFGAO_CANDELETE | SFGAO_CANRENAME | SFGAO_CANLINK |
                    SFGAO_CANMOVE | SFGAO_CANCOPY;
    if (fileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        result |= kFolderOnly;
    else
        result = (result & ~kFolderOnly) | SFGAO_STREAM;
    result =
        (fileAttributes & FILE_ATTRIBUTE_HIDDEN) ? result | SFGAO_HIDDEN : result & ~SFGAO_HIDDEN;
    result = (fileAttributes & FILE_ATTRIBUTE_READONLY) ? result | SFGAO_READONLY
                                                        : result & ~SFGAO_READONLY;
    if ((result & SFGAO_LINK) && (TypeOf(id) != kWineFile || !EndsInLnk(NameOf(id))))
        result &= ~SFGAO_LINK;
    attributes = result & ~SFGAO_VALIDATE;
    return true;
}

bool SortByWineName(std::vector<std::size_t>& order, const std::vector<ShellItem>& items,
                    IShellFolder* folder, bool descending,
                    const std::vector<std::uint32_t>* nameClass, std::size_t perPart) {
    const WineNameCompare compare(folder);
    if (!compare.Active()) return false;
    // The classes follow keys made in the user's locale; lstrcmpiA compares in the
    // thread's.
    if (nameClass &&
        (nameClass->size() != items.size() || GetThreadLocale() != GetUserDefaultLCID()))
        nameClass = nullptr;
    // Positions in `order`; two items the folder holds equal keep the order they came in,
    // as the stable sort keeps them.
    auto idAt = [&](std::size_t at) { return items[order[at]].id; };
    auto signOf = [&](std::size_t a, std::size_t b) {
        int sign = 0;
        if (compare.Compare(idAt(a), idAt(b), sign)) return sign;
        const HRESULT hr = folder->CompareIDs(0, idAt(a), idAt(b));
        return FAILED(hr) ? 0 : static_cast<int>(static_cast<short>(HRESULT_CODE(hr)));
    };
    auto before = [&](int sign) { return descending ? sign > 0 : sign < 0; };
    auto classAt = [&](std::size_t at) {
        return nameClass ? (*nameClass)[order[at]] : KeyBlock::kNoClass;
    };
    // A class is only given to a folder or file whose type is the one its key begins
    // with, and the keys put folders first, as Wine's comparison puts PT_FOLDER before
    // PT_VALUE: two classed items compare by their classes whatever their types.
    auto knownSign = [&](std::size_t a, std::size_t b) {
        const std::uint32_t classA = classAt(a), classB = classAt(b);
        if (classA != KeyBlock::kNoClass && classB != KeyBlock::kNoClass)
            return classA < classB ? -1 : classA > classB ? 1 : 0;
        return SignOf(idAt(a), idAt(b));
    };
    auto knownLess = [&](std::size_t a, std::size_t b) { return before(knownSign(a, b)); };
    std::vector<std::size_t> known, other;
    known.reserve(order.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        (classAt(at) != KeyBlock::kNoClass || compare.Knows(idAt(at)) ? known : other)
            .push_back(at);

    // The known items in parts, each sorted on a thread of its own (the thread locale
    // the comparison uses is this thread's), then the parts merged where they overlap:
    // from a cheap order close to this one, that is little.
    const std::size_t parts = PartCount(known.size(), perPart);
    auto partStart = [&](std::size_t part) {
        return known.begin() + static_cast<std::ptrdiff_t>(known.size() * part / parts);
    };
    const LCID locale = GetThreadLocale();
    RunParts(parts, [&](std::size_t part) {
        SetThreadLocale(locale);
        std::vector<std::size_t> slice(partStart(part), partStart(part + 1));
        RunSort(slice, knownLess);
        std::copy(slice.begin(), slice.end(), partStart(part));
    });
    for (std::size_t part = 1; part < parts; ++part) {
        const auto mid = partStart(part), end = partStart(part + 1);
        // Of the left, only what comes after the right's first; of the right, only what
        // comes before the left's last.
        const auto from = std::upper_bound(known.begin(), mid, *mid, knownLess);
        const auto to = std::lower_bound(mid, end, *(mid - 1), knownLess);
        std::inplace_merge(from, mid, to, knownLess);
    }

    // The few others (the Desktop's own items) by the folder, then both merged.
    RunSort(other, [&](std::size_t a, std::size_t b) { return before(signOf(a, b)); });
    std::vector<std::size_t> merged;
    merged.reserve(order.size());
    std::merge(known.begin(), known.end(), other.begin(), other.end(), std::back_inserter(merged),
               [&](std::size_t a, std::size_t b) {
                   const int sign = signOf(a, b);
                   return sign != 0 ? before(sign) : a < b;
               });
    for (std::size_t& at : merged) at = order[at];
    order = std::move(merged);
    return true;
}

}  // namespace bw
