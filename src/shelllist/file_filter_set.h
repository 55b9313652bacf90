#pragma once
// The file filter as the list applies it: the names the file system's own wildcard search
// finds in the shown directory for each mask.
#include <windows.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace bw {

class FilterSet {
public:
    // No filtering: every item passes.
    FilterSet() = default;
    // Searches each mask in `directory`. An empty directory (a folder without a file-system
    // path) or a text of exactly "*" or "*.*" filters nothing. A mask that is not a plain
    // name pattern (a separator, a drive colon, a ".." step) matches nothing: it must never
    // search another directory.
    FilterSet(const std::wstring& directory, std::u16string_view filterText);

    bool Active() const { return active_; }
    // Folders always pass; any other item passes when its file name, upper-cased, was found.
    bool Passes(bool isFolder, const std::wstring& fileName) const;

private:
    bool active_ = false;
    std::unordered_set<std::wstring> upperNames_;
};

}  // namespace bw
