#pragma once
// The listed items of the shown folder: identifiers, the order, and the partial-refresh
// merge. Display data is fetched later, for the rows actually shown.
#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

struct ShellItem;

// Copies of identifier lists packed one after another in regions of reserved address
// space, committed page by page as they fill: a listing of 100,000 items holds its
// identifiers in a dozen regions instead of 100,000 heap blocks, with no block header
// around each and no holes left between them in the heap. A copy stays where it is until
// the pool is cleared or destroyed; moving the pool keeps it in place.
class IdPool {
public:
    IdPool() = default;
    IdPool(IdPool&& other) noexcept;
    IdPool& operator=(IdPool&& other) noexcept;
    ~IdPool() { Clear(); }

    PCUITEMID_CHILD Add(PCUITEMID_CHILD id);
    // Takes over the other pool's copies where they are; new ones go where the other's
    // would have gone.
    void Append(IdPool&& other);
    void Clear();
    // The positions of `items` in the order their identifier lists were copied here (for a
    // listing, the order the folder gave them in); those whose lists lie elsewhere follow,
    // in their order.
    std::vector<std::size_t> OrderOf(const std::vector<ShellItem>& items) const;

private:
    std::vector<BYTE*> regions_;
    std::size_t committed_ = 0, used_ = 0;  // of the last region
};

struct ShellItem {
    // The item's identifier list inside its folder. It lives in the list's IdPool (or the
    // listing's, see Enumeration); copying the item copies the reference only.
    PCUITEMID_CHILD id = nullptr;
    // The hash of the name that identifies the item in its folder (its parsing name there,
    // for a file its file name). The name itself is not kept: ItemKey asks the folder,
    // which is cheap even where the display name is slow, as under Wine.
    std::uint32_t keyHash = 0;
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
          keyHash(other.keyHash),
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

// The item's key: its parsing name in its folder.
std::wstring ItemKey(IShellFolder* folder, PCUITEMID_CHILD id);
std::wstring ItemKey(IShellFolder* folder, const ShellItem& item);
std::uint32_t KeyHashOf(std::wstring_view key);

// Names in one block, looked up by position: the keys of a fresh listing, kept only while
// it is filtered, merged and sorted, so that no item holds a string of its own.
class KeyBlock {
public:
    void Add(std::wstring_view key);
    // Room for the keys of these items.
    void Reserve(std::size_t keys, std::size_t chars);
    std::size_t size() const { return ends_.size(); }
    std::wstring_view operator[](std::size_t i) const {
        const std::uint32_t start = i == 0 ? 0 : ends_[i - 1];
        return {chars_.data() + start, ends_[i] - start};
    }
    void clear();

    // The items' positions in the cheap order by name (see SortItems), where it was made
    // while the listing was read; otherwise empty. It may be made without the keys
    // themselves being kept (see EnumerateFolder).
    std::vector<std::size_t> nameOrder;
    // Beside a name order made so, for each item (by its position) the place of its key
    // among the distinct keys of that order, where the folder's own comparison of two such
    // items is known to follow their keys (kNoClass for the others); otherwise empty.
    std::vector<std::uint32_t> nameClass;
    static constexpr std::uint32_t kNoClass = 0xFFFFFFFFu;

private:
    std::vector<wchar_t> chars_;
    std::vector<std::uint32_t> ends_;
};

struct Enumeration {
    std::vector<ShellItem> items;
    IdPool ids;     // the items' identifier lists
    KeyBlock keys;  // key i is the key of items[i], where the keys are kept
    // An enumeration that started but ended with an error code keeps what it found.
    HRESULT endError = S_OK;
};

// Lists the folder's folders and non-folders, hidden ones included, keeping the items that
// pass the filter (and, without `nonFileSystem`, only file-system items and their
// ancestors). With `nameOrder` the keys come with their cheap order by name, made before
// the identifier lists take their full room; for Wine's own folders only that order and
// the keys' hashes are kept, not the keys (unless the filter needed them). Without
// `withKeys` the names are not asked (no keys, no hashes) unless the filter needs them:
// for MergeRefresh, which asks only those it needs. `counted`, where given, is called once
// on this thread with the number of items kept, as soon as the walk is over: while the
// names are read on other threads, where they are. `walked`, where given, is called on
// this thread with the number of items kept as soon as the enumerator is gone, before the
// listing takes the rest of its room. Raises bw::Abort when the enumeration cannot start.
Enumeration EnumerateFolder(IShellFolder* folder, HWND owner, const FilterSet& filter,
                            bool nonFileSystem, bool nameOrder = false, bool withKeys = true,
                            const std::function<void(std::size_t)>& counted = {},
                            const std::function<void(std::size_t)>& walked = {});

// Puts the items in a new order: order[i] is the position of the item that goes to i.
void ApplyOrder(std::vector<ShellItem>& items, const std::vector<std::size_t>& order);

// Orders items by the folder's own comparison of `column` (CompareIDs). With
// `presortByName` a cheap order by name comes first, so that sorting a fresh listing by name
// costs about one comparison per item (where every item has a name rank, that is the
// cheap order). Sorting by name leaves the items ranked. `keys`, where given, holds the
// items' keys, or their cheap order and name classes, in their present order (a fresh
// listing); otherwise the names the cheap order needs are asked of the folder. Returns the
// new order: element i is the old position of the item now at position i.
std::vector<std::size_t> SortItems(std::vector<ShellItem>& items, IShellFolder* folder, int column,
                                   bool descending, bool presortByName,
                                   const KeyBlock* keys = nullptr);

// Gives every item its rank in the folder's own name order, sorting a copy of the order by
// the name where any item has none yet (`keys` as for SortItems).
void RankByName(std::vector<ShellItem>& items, IShellFolder* folder,
                const KeyBlock* keys = nullptr);

// Merges a new listing into the listed items: the items that are gone are removed and the
// new ones appended at the end, unsorted. Items pair by the same identifier list, or else
// by their exact key (`folder` is asked for the keys the listing lacks of the items not
// paired so, and for a listed item's key where its hash matches but its identifier
// changed). Kept items take the fresh identifier. Returns, for each old position, the new
// one (or KeyDiff::kGone). Afterwards every listed item's identifier is in `listedIds`,
// which took over the new listing's pool: what `listedIds` held before is gone.
std::vector<std::size_t> MergeRefresh(std::vector<ShellItem>& listed, IdPool& listedIds,
                                      Enumeration found, IShellFolder* folder);

}  // namespace bw
