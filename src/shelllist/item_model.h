#pragma once
// The listed items of the shown folder: identifiers, the order, and the partial-refresh
// merge. Display data is fetched later, for the rows actually shown.
#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shelllist/file_filter_set.h"
#include "shelllist/id_list.h"

namespace bw {

// The attributes read for every item while listing: all of them cheap to answer.
inline constexpr SFGAOF kListedAttributes = SFGAO_FOLDER | SFGAO_FILESYSTEM |
                                            SFGAO_FILESYSANCESTOR | SFGAO_LINK | SFGAO_SHARE |
                                            SFGAO_GHOSTED | SFGAO_HIDDEN | SFGAO_CANRENAME;

// What a shown row displays, kept only for rows that have been shown.
struct ShownLook {
    std::optional<std::wstring> displayName;
    std::vector<std::optional<std::wstring>> cells;  // details columns after the name
};

struct ShellItem {
    ChildIdList id;
    // The name that identifies the item in its folder (its parsing name there, for a file
    // its file name). Cheap to get even where the display name is slow, as under Wine.
    std::wstring key;
    SFGAOF attributes = 0;
    // The item's place in the folder's own name order as last sorted (kNoRank when not
    // known: an item appended or renamed since). Breaks ties of the list's own columns.
    std::uint32_t nameRank = kNoRank;
    static constexpr std::uint32_t kNoRank = 0xFFFFFFFFu;

    // Fetched when the row is first shown.
    int icon = -1;
    std::unique_ptr<ShownLook> shown;

    ShellItem() = default;
    ShellItem(ShellItem&&) noexcept = default;
    ShellItem& operator=(ShellItem&&) noexcept = default;
    ShellItem(const ShellItem& other)
        : id(other.id),
          key(other.key),
          attributes(other.attributes),
          nameRank(other.nameRank),
          icon(other.icon),
          shown(other.shown ? std::make_unique<ShownLook>(*other.shown) : nullptr) {}
    ShellItem& operator=(const ShellItem& other) {
        if (this != &other) *this = ShellItem(other);
        return *this;
    }

    bool IsFolder() const { return (attributes & SFGAO_FOLDER) != 0; }
    const std::wstring* KnownDisplayName() const {
        return shown && shown->displayName ? &*shown->displayName : nullptr;
    }
    ShownLook& Shown() {
        if (!shown) shown = std::make_unique<ShownLook>();
        return *shown;
    }
    void ForgetCells() {
        if (shown) shown->cells.clear();
    }
    void ForgetLook() {
        shown.reset();
        icon = -1;
    }
};

struct Enumeration {
    std::vector<ShellItem> items;
    // An enumeration that started but ended with an error code keeps what it found.
    HRESULT endError = S_OK;
};

// Lists the folder's folders and non-folders, hidden ones included, keeping the items that
// pass the filter (and, without `nonFileSystem`, only file-system items and their
// ancestors). Raises bw::Abort when the enumeration cannot start.
Enumeration EnumerateFolder(IShellFolder* folder, HWND owner, const FilterSet& filter,
                            bool nonFileSystem);

// Orders items by the folder's own comparison of `column` (CompareIDs). With
// `presortByName` a cheap order by name comes first, so that sorting a fresh listing by name
// costs about one comparison per item (where every item has a name rank, that is the
// cheap order). Sorting by name leaves the items ranked. Returns the new order: element i is the old
// position of the item now at position i.
std::vector<std::size_t> SortItems(std::vector<ShellItem>& items, IShellFolder* folder, int column,
                                   bool descending, bool presortByName);

// Gives every item its rank in the folder's own name order, sorting a copy of the order by
// the name where any item has none yet.
void RankByName(std::vector<ShellItem>& items, IShellFolder* folder);

// Merges a new listing into the listed items: the items that are gone are removed and the
// new ones appended at the end, unsorted. Kept items take the fresh identifier. Returns,
// for each old position, the new one (or KeyDiff::kGone).
std::vector<std::size_t> MergeRefresh(std::vector<ShellItem>& listed, std::vector<ShellItem> found);

}  // namespace bw
