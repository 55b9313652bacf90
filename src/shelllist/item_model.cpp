#include "shelllist/item_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

#include "core/errors.h"
#include "core/key_hash.h"
#include "core/shell_run_sort.h"
#include "shelllist/com_ptr.h"
#include "shelllist/name_order.h"
#include "shelllist/packed_ids.h"
#include "shelllist/run_parts.h"
#include "shelllist/shell_text.h"
#include "shelllist/wine_bin_listing.h"
#include "shelllist/wine_name_compare.h"

namespace bw {

namespace {

// An identifier list is at most 64 KB (its sizes are 16-bit), so one always fits a region.
constexpr std::size_t kRegionSize = 1024 * 1024;
constexpr std::size_t kCommitStep = 256 * 1024;
// A listing's identifier lists are copied in parts of at least this many, side by side:
// unpacked and copied, one costs about a third of a microsecond.
constexpr std::size_t kCopiesPerPart = 8192;

}  // namespace

IdPool::IdPool(IdPool&& other) noexcept
    : regions_(std::move(other.regions_)),
      committed_(std::exchange(other.committed_, 0)),
      used_(std::exchange(other.used_, 0)) {
    other.regions_.clear();
}

IdPool& IdPool::operator=(IdPool&& other) noexcept {
    if (this != &other) {
        Clear();
        regions_ = std::move(other.regions_);
        other.regions_.clear();
        committed_ = std::exchange(other.committed_, 0);
        used_ = std::exchange(other.used_, 0);
    }
    return *this;
}

PCUITEMID_CHILD IdPool::Add(PCUITEMID_CHILD id) {
    if (!id) return nullptr;
    const std::size_t size = ILGetSize(id);
    const std::size_t room = (size + 3) & ~std::size_t{3};
    if (regions_.empty() || used_ + room > kRegionSize) {
        void* region = VirtualAlloc(nullptr, kRegionSize, MEM_RESERVE, PAGE_NOACCESS);
        if (!region) throw std::bad_alloc();
        regions_.push_back(static_cast<BYTE*>(region));
        committed_ = used_ = 0;
    }
    BYTE* base = regions_.back();
    if (used_ + room > committed_) {
        const std::size_t wanted =
            std::min(kRegionSize, (used_ + room + kCommitStep - 1) / kCommitStep * kCommitStep);
        if (!VirtualAlloc(base + committed_, wanted - committed_, MEM_COMMIT, PAGE_READWRITE))
            throw std::bad_alloc();
        committed_ = wanted;
    }
    BYTE* at = base + used_;
    std::memcpy(at, id, size);
    used_ += room;
    return reinterpret_cast<PCUITEMID_CHILD>(at);
}

void IdPool::Append(IdPool&& other) {
    if (other.regions_.empty()) return;
    regions_.insert(regions_.end(), other.regions_.begin(), other.regions_.end());
    other.regions_.clear();
    committed_ = std::exchange(other.committed_, 0);
    used_ = std::exchange(other.used_, 0);
}

void IdPool::Clear() {
    for (BYTE* region : regions_) VirtualFree(region, 0, MEM_RELEASE);
    regions_.clear();
    regions_.shrink_to_fit();
    committed_ = used_ = 0;
}

std::vector<std::size_t> IdPool::OrderOf(const std::vector<ShellItem>& items) const {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A copy's place: its region's number and its offset there. A 32-bit process has room
    // for fewer than 4,096 regions of 1 MB, so a place fits 32 bits.
    constexpr std::uint32_t kElsewhere = 0xFFFFFFFFu;
    if (regions_.empty() || regions_.size() >= 4095) return order;
    std::vector<std::pair<const BYTE*, std::uint32_t>> byAddress;
    byAddress.reserve(regions_.size());
    for (std::size_t r = 0; r < regions_.size(); ++r)
        byAddress.emplace_back(regions_[r], static_cast<std::uint32_t>(r));
    std::sort(byAddress.begin(), byAddress.end());
    std::vector<std::uint32_t> places(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto* at = reinterpret_cast<const BYTE*>(items[k].id);
        auto region = std::upper_bound(
            byAddress.begin(), byAddress.end(), at,
            [](const BYTE* address, const auto& entry) { return address < entry.first; });
        places[k] = kElsewhere;
        if (region == byAddress.begin()) continue;
        --region;
        const auto offset = static_cast<std::size_t>(at - region->first);
        if (offset < kRegionSize)
            places[k] = region->second * static_cast<std::uint32_t>(kRegionSize) +
                        static_cast<std::uint32_t>(offset);
    }
    // Sorted by place in three passes of 11 bits, each keeping the order of equal digits.
    std::vector<std::size_t> sorted(items.size());
    for (int shift = 0; shift < 33; shift += 11) {
        std::vector<std::size_t> starts(2049, 0);
        for (std::size_t k : order) ++starts[((places[k] >> shift) & 2047u) + 1];
        for (std::size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
        for (std::size_t k : order) sorted[starts[(places[k] >> shift) & 2047u]++] = k;
        order.swap(sorted);
    }
    return order;
}

std::wstring ItemKey(IShellFolder* folder, PCUITEMID_CHILD id) {
    return DisplayNameOf(folder, id, SHGDN_INFOLDER | SHGDN_FORPARSING);
}

std::wstring ItemKey(IShellFolder* folder, const ShellItem& item) {
    return ItemKey(folder, item.id);
}

std::uint32_t KeyHashOf(std::wstring_view key) { return HashKey(key.data(), key.size()); }

void KeyBlock::Add(std::wstring_view key) {
    chars_.insert(chars_.end(), key.begin(), key.end());
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
}

void KeyBlock::Reserve(std::size_t keys, std::size_t chars) {
    ends_.reserve(keys);
    chars_.reserve(chars);
}

void KeyBlock::clear() {
    nameOrder = {};
    nameClass = {};
    chars_ = {};
    ends_ = {};
}

namespace {
std::vector<std::size_t> FreshNameOrder(const std::vector<ShellItem>& items, const KeyBlock& keys);
}  // namespace

Enumeration EnumerateFolder(IShellFolder* folder, HWND owner, const FilterSet& filter,
                            bool nonFileSystem, bool nameOrder, bool withKeys,
                            const std::function<void(std::size_t)>& counted,
                            const std::function<void(std::size_t)>& walked) {
    Enumeration result;
    PackedIds found;
    // Wine's own folders' items carry what their attributes are made from.
    const WineNameCompare wine(folder);
    auto take = [&](PCUITEMID_CHILD child) {
        if (!child) return;
        SFGAOF attributes = kListedAttributes;
        if (!wine.Attributes(child, kListedAttributes, attributes) &&
            FAILED(folder->GetAttributesOf(1, &child, &attributes)))
            attributes = 0;
        attributes &= kListedAttributes;
        if (!nonFileSystem && !(attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR))) return;
        // The names are asked for once the enumerator is gone, unless the filter needs
        // them now.
        if (filter.Active()) {
            const std::wstring key = ItemKey(folder, child);
            if (!filter.Passes((attributes & SFGAO_FOLDER) != 0, key)) return;
            result.keys.Add(key);
        }
        found.Add(child, attributes);
    };
    if (auto binItems = shell::ListWineBin(folder)) {
        for (const ChildIdList& id : *binItems) take(id.Get());
    } else {
        ComPtr<IEnumIDList> walk;
        // EnumObjects may succeed with S_FALSE and no enumerator: nothing to list then.
        const HRESULT started = folder->EnumObjects(
            owner, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, walk.Put());
        if (FAILED(started) || !walk) throw Abort();
        for (;;) {
            PITEMID_CHILD batch[256];
            ULONG fetched = 0;
            const HRESULT hr = walk->Next(256, batch, &fetched);
            // Owned at once, so nothing of the batch leaks whatever happens below.
            std::vector<ChildIdList> owned;
            owned.reserve(fetched);
            for (ULONG i = 0; i < fetched; ++i) owned.push_back(ChildIdList::Adopt(batch[i]));
            for (const auto& id : owned) take(id.Get());
            if (FAILED(hr)) {
                result.endError = hr;
                break;
            }
            if (hr != S_OK || fetched == 0) break;
        }
    }
    if (walked) walked(found.size());
    // The enumerator is gone. The names are asked for and ordered while the identifier
    // lists are still packed; the listing is kept as long as the folder is shown, so it
    // gets no room to spare.
    const bool askNames = withKeys && result.keys.size() != found.size();
    const bool inParts = askNames && nameOrder && wine.Active();
    result.items.resize(found.size());
    if (inParts) {
        // Wine's own folders give the name their identifiers carry: read from them in
        // parts, each name made into its sort key and dropped.
        FreshNameOrderInParts(found, result.items, folder, wine, result.keys, counted);
    } else {
        if (counted) counted(found.size());
        if (askNames) {
            // A name is held in its identifier list, so the lists' sizes bound the room:
            // reserved and not yet used, it takes no memory.
            result.keys.Reserve(found.size(), found.UnpackedBytes() / sizeof(wchar_t));
            std::wstring name;
            found.Visit([&](PCUITEMID_CHILD id, SFGAOF) {
                if (wine.ParsingName(id, name))
                    result.keys.Add(name);
                else
                    result.keys.Add(ItemKey(folder, id));
            });
        }
    }
    // Copied into a pool for each part, side by side, with their attributes.
    std::vector<IdPool> pools(std::min(found.RunCount(), PartCount(found.size(), kCopiesPerPart)));
    found.DrainInParts(
        pools.size(), [&](std::size_t part, std::size_t at, PCUITEMID_CHILD id, SFGAOF attributes) {
            ShellItem& item = result.items[at];
            item.id = pools[part].Add(id);
            item.attributes = attributes;
        });
    for (IdPool& pool : pools) result.ids.Append(std::move(pool));
    // Names read whole are hashed and ordered (folders first) once the items have their
    // attributes.
    if (!inParts && result.keys.size() == result.items.size()) {
        for (std::size_t i = 0; i < result.items.size(); ++i)
            result.items[i].keyHash = KeyHashOf(result.keys[i]);
        if (nameOrder) result.keys.nameOrder = FreshNameOrder(result.items, result.keys);
    }
    return result;
}

namespace {

// The cheap order of a fresh listing, all of whose keys are known.
std::vector<std::size_t> FreshNameOrder(const std::vector<ShellItem>& items, const KeyBlock& keys) {
    std::vector<std::size_t> all(items.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return OrderByName(items, all, keys);
}

bool AllRanked(const std::vector<ShellItem>& items) {
    return std::all_of(items.begin(), items.end(),
                       [](const ShellItem& item) { return item.nameRank != ShellItem::kNoRank; });
}

// The cheap first order by name. Items ranked by the last name sort keep their order among
// themselves; the rest (appended or renamed since) follow, ordered by their names, so the
// folder's comparison has two runs to merge.
std::vector<std::size_t> CheapNameOrder(const std::vector<ShellItem>& items, IShellFolder* folder,
                                        const KeyBlock* keys) {
    if (keys && keys->nameOrder.size() == items.size()) return keys->nameOrder;
    if (keys && keys->size() == items.size()) return FreshNameOrder(items, *keys);
    std::vector<std::size_t> order, unranked;
    for (std::size_t i = 0; i < items.size(); ++i)
        (items[i].nameRank != ShellItem::kNoRank ? order : unranked).push_back(i);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return items[a].nameRank < items[b].nameRank; });
    if (unranked.empty()) return order;
    KeyBlock names;
    for (std::size_t i : unranked) names.Add(ItemKey(folder, items[i]));
    const std::vector<std::size_t> rest = OrderByName(items, unranked, names);
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

// Sorts `order` (positions in items) by the folder's comparison of `column`; `keys` as
// for SortItems.
void SortByFolder(std::vector<std::size_t>& order, const std::vector<ShellItem>& items,
                  IShellFolder* folder, int column, bool descending, const KeyBlock* keys) {
    const bool classed = keys && keys->nameClass.size() == items.size();
    if (column == 0 &&
        SortByWineName(order, items, folder, descending, classed ? &keys->nameClass : nullptr))
        return;
    const LPARAM how = static_cast<LPARAM>(column) & SHCIDS_COLUMNMASK;
    RunSort(order, [&](std::size_t a, std::size_t b) {
        const HRESULT hr = folder->CompareIDs(how, items[a].id, items[b].id);
        if (FAILED(hr)) return false;
        const short sign = static_cast<short>(HRESULT_CODE(hr));
        return descending ? sign > 0 : sign < 0;
    });
}

}  // namespace

void RankByName(std::vector<ShellItem>& items, IShellFolder* folder, const KeyBlock* keys) {
    if (AllRanked(items)) return;
    std::vector<std::size_t> order = CheapNameOrder(items, folder, keys);
    SortByFolder(order, items, folder, 0, false, keys);
    for (std::size_t i = 0; i < order.size(); ++i)
        items[order[i]].nameRank = static_cast<std::uint32_t>(i);
}

void ApplyOrder(std::vector<ShellItem>& items, const std::vector<std::size_t>& order) {
    const std::size_t n = items.size();
    if (order.size() != n) {
        std::vector<ShellItem> ordered;
        ordered.reserve(order.size());
        for (std::size_t i : order) ordered.push_back(std::move(items[i]));
        items = std::move(ordered);
        return;
    }
    // Moved in place, one cycle of the order after another: a large listing takes no
    // second room (new memory is dear under Wine: each page costs microseconds).
    std::vector<bool> placed(n);
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start]) continue;
        ShellItem held = std::move(items[start]);
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const std::size_t from = order[at];
            // The cycle closes at its start (an order that is no permutation ends it too).
            if (from == start || from >= n || placed[from]) {
                items[at] = std::move(held);
                break;
            }
            items[at] = std::move(items[from]);
            at = from;
        }
    }
}

std::vector<std::size_t> SortItems(std::vector<ShellItem>& items, IShellFolder* folder, int column,
                                   bool descending, bool presortByName, const KeyBlock* keys) {
    std::vector<std::size_t> order;
    if (column == 0 && presortByName) {
        order = CheapNameOrder(items, folder, keys);
    } else {
        order.resize(items.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
    }
    SortByFolder(order, items, folder, column, descending, keys);
    ApplyOrder(items, order);
    if (column == 0) {
        const std::size_t n = items.size();
        for (std::size_t i = 0; i < n; ++i)
            items[i].nameRank = static_cast<std::uint32_t>(descending ? n - 1 - i : i);
    }
    return order;
}

}  // namespace bw
