#pragma once
// Wine's file-system folders and its Desktop compare two items by name (CompareIDs, column
// 0) in shell32's one comparison: the type byte of the identifiers (folders before files,
// the Desktop's own items before both), then, for two files or two folders, the ANSI name
// every Wine file-system identifier carries, by lstrcmpiA. Made here on the identifiers
// themselves, the same comparison costs a third of the call into the folder, which a sort
// of 100,000 items makes about 100,000 times. Used only under Wine, only for the folders
// that are Wine's own, and only for identifiers of that layout: any other pair is left to
// the folder.
#include <windows.h>

#include <shlobj.h>

namespace bw {

class WineNameCompare {
public:
    // Works only under Wine and for Wine's own file-system or Desktop folder.
    explicit WineNameCompare(IShellFolder* folder);

    // The sign of the folder's comparison by name (-1, 0 or 1) in `sign`; false, with
    // nothing compared, where the pair is not one this knows.
    bool Compare(PCUITEMID_CHILD a, PCUITEMID_CHILD b, int& sign) const;

private:
    bool active_ = false;
};

}  // namespace bw
