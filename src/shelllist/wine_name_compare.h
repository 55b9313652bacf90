#pragma once
// Wine's file-system folders and its Desktop compare two items by name (CompareIDs, column
// 0) in shell32's one comparison: the type byte of the identifiers (folders before files,
// the Desktop's own items before both), then, for two files or two folders, the ANSI name
// every Wine file-system identifier carries, by lstrcmpiA. Made here on the identifiers
// themselves, the comparison needs no call into the folder, so a sort by name can make it
// on several threads. Used only under Wine, only for the folders that are Wine's own, and
// only for identifiers of that layout: any other pair is left to the folder. The same
// identifiers carry the name those folders give for parsing, which is read from them too
// (asking the folder costs about a microsecond a name, most of a sort by type).
#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shelllist/item_model.h"

namespace bw {

class WineNameCompare {
public:
    // Works only under Wine and for Wine's own file-system or Desktop folder.
    explicit WineNameCompare(IShellFolder* folder);
    bool Active() const { return active_; }

    // Whether the identifier is one of a file or a folder in Wine's layout.
    bool Knows(PCUITEMID_CHILD id) const;
    // The sign of the folder's comparison by name (-1, 0 or 1) in `sign`; false, with
    // nothing compared, where the pair is not one this knows.
    bool Compare(PCUITEMID_CHILD a, PCUITEMID_CHILD b, int& sign) const;
    // The item's name as the folder gives it for SHGDN_INFOLDER | SHGDN_FORPARSING: the
    // UTF-16 name Wine's layout carries behind the ANSI one. False, with `name` left as
    // it was, where the identifier holds no such name; the folder is then asked.
    bool ParsingName(PCUITEMID_CHILD id, std::wstring& name) const;
    // The item's attributes among `asked` as the folder's GetAttributesOf gives them,
    // worked out from what Wine's layout carries (its file attributes, its type and its
    // ANSI name) as shell32 works them out. False, with `attributes` untouched, where the
    // identifier does not carry them; the folder is then asked.
    bool Attributes(PCUITEMID_CHILD id, SFGAOF asked, SFGAOF& attributes) const;
    // Whether the folder's comparison of this item with another of its type, both of
    // which this holds for, follows the sort keys of their names (LCMapString with
    // LCMAP_SORTKEY | NORM_IGNORECASE in the user's locale): the ANSI name shell32 compares
    // is `name`, the item's parsing name, character for character and in ASCII alone, and
    // the item is a folder (`folder`) exactly when its type says so. lstrcmpiA compares
    // text in ASCII as those keys compare, and costs Wine a microsecond and a half a call.
    bool ComparesByNameKey(PCUITEMID_CHILD id, std::wstring_view name, bool folder) const;

private:
    bool active_ = false;
};

// The ANSI name an identifier of a file in Wine's layout (type PT_VALUE) carries, as
// shell32 reads it from any folder's item; null for every other identifier.
const char* WineFileAnsiName(PCUITEMID_CHILD id);
// Wine's file-system folder, Personal (the same code under a class of its own) or the
// Desktop: shell32's folders whose items are identifiers of Wine's file-system layout, and
// whose file-system children it makes as file-system folders.
bool IsWineFileFolder(IShellFolder* folder);
// The file attributes an identifier of a folder in Wine's layout (type PT_FOLDER) carries;
// zero for every other identifier, and where it carries none.
WORD WineFolderFileAttributes(PCUITEMID_CHILD id);

// Sorts `order` (positions in items) by the folder's comparison by name, as a stable sort
// with CompareIDs would, the items Wine's layout knows in parts of at least `perPart` side
// by side (a thread costs Wine one to two milliseconds to start and end, and a part of
// 2,500 items saves more than that). Two items with a name class (see KeyBlock;
// `nameClass` by the items' positions) compare by their classes. False, with
// nothing done, where the folder is not one WineNameCompare works for.
bool SortByWineName(std::vector<std::size_t>& order, const std::vector<ShellItem>& items,
                    IShellFolder* folder, bool descending,
                    const std::vector<std::uint32_t>* nameClass = nullptr,
                    std::size_t perPart = 2500);

}  // namespace bw
