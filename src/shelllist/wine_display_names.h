#pragma once
// Under Wine: the name Wine's file-system and Desktop folders give an item of theirs for
// SHGDN_INFOLDER, made here from the identifier. Wine's folder reads the name its
// identifier carries and, for a file, looks up in the registry whether its extension is
// hidden: about ten calls into Wine's server a name (0.15 to 0.3 ms; a screen of large
// icons asks for 30 to 60). Here the same registry values are read once for the folder's
// listing and once for each extension, and the same rule applied to the same name. Any
// other folder or identifier is left to the folder.
#include <windows.h>

#include <shlobj.h>

#include <map>
#include <optional>
#include <string>

#include "shelllist/wine_name_compare.h"

namespace bw {

class WineDisplayNames {
public:
    // Works only under Wine and for Wine's own file-system or Desktop folder.
    explicit WineDisplayNames(IShellFolder* folder) : names_(folder) {}

    // The item's SHGDN_INFOLDER name in `name`; false, with `name` untouched, where the
    // folder is to be asked.
    bool InFolderName(PCUITEMID_CHILD id, std::wstring& name);

private:
    bool HidesExtension(const std::wstring& name);

    WineNameCompare names_;
    std::optional<bool> hideAll_;              // "HideFileExt"
    std::map<std::wstring, bool> neverShown_;  // by extension as written: "NeverShowExt"
};

}  // namespace bw
