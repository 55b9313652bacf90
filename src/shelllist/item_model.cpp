#include "shelllist/item_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "core/errors.h"
#include "core/shell_key_diff.h"
#include "core/shell_run_sort.h"
#include "shelllist/com_ptr.h"
#include "shelllist/shell_text.h"

namespace bw {

Enumeration EnumerateFolder(IShellFolder* folder, HWND owner, const FilterSet& filter,
                            bool nonFileSystem) {
    ComPtr<IEnumIDList> walk;
    // EnumObjects may succeed with S_FALSE and no enumerator: nothing to list then.
    const HRESULT started = folder->EnumObjects(
        owner, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, walk.Put());
    if (FAILED(started) || !walk) throw Abort();

    Enumeration result;
    for (;;) {
        PITEMID_CHILD batch[256];
        ULONG fetched = 0;
        const HRESULT hr = walk->Next(256, batch, &fetched);
        // Owned at once, so nothing of the batch leaks whatever happens below.
        std::vector<ChildIdList> owned;
        owned.reserve(fetched);
        for (ULONG i = 0; i < fetched; ++i) owned.push_back(ChildIdList::Adopt(batch[i]));
        for (auto& id : owned) {
            ShellItem item;
            item.id = std::move(id);
            PCUITEMID_CHILD child = item.id.Get();
            SFGAOF attributes = kListedAttributes;
            if (FAILED(folder->GetAttributesOf(1, &child, &attributes))) attributes = 0;
            item.attributes = attributes & kListedAttributes;
            if (!nonFileSystem && !(item.attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)))
                continue;
            item.key = DisplayNameOf(folder, child, SHGDN_INFOLDER | SHGDN_FORPARSING);
            if (!filter.Passes(item.IsFolder(), item.key)) continue;
            result.items.push_back(std::move(item));
        }
        if (FAILED(hr)) {
            result.endError = hr;
            break;
        }
        if (hr != S_OK || fetched == 0) break;
    }
    return result;
}

namespace {

// A cheap first order close to what folders answer for their name column: folders first,
// then names as the locale sorts them without regard to case. It only saves comparisons:
// the folder's own comparison has the last word. The keys sit in one block, each behind a
// byte for folder or file, and compare as bytes.
std::vector<std::size_t> OrderByName(const std::vector<ShellItem>& items) {
    constexpr DWORD kHow = LCMAP_SORTKEY | NORM_IGNORECASE;
    std::vector<unsigned char> keys;
    keys.reserve(items.size() * 48);
    std::vector<std::uint32_t> start(items.size() + 1);
    unsigned char stack[512];
    for (std::size_t i = 0; i < items.size(); ++i) {
        start[i] = static_cast<std::uint32_t>(keys.size());
        keys.push_back(items[i].IsFolder() ? 1 : 2);
        const std::wstring& name = items[i].key;
        const int size = static_cast<int>(name.size());
        // One call does for nearly every name; a long one asks for its size first.
        int bytes = LCMapStringW(LOCALE_USER_DEFAULT, kHow, name.c_str(), size,
                                 reinterpret_cast<wchar_t*>(stack), sizeof stack);
        if (bytes > 0) {
            keys.insert(keys.end(), stack, stack + bytes);
        } else if ((bytes = LCMapStringW(LOCALE_USER_DEFAULT, kHow, name.c_str(), size, nullptr,
                                         0)) > 0) {
            const std::size_t at = keys.size();
            keys.resize(at + static_cast<std::size_t>(bytes));
            LCMapStringW(LOCALE_USER_DEFAULT, kHow, name.c_str(), size,
                         reinterpret_cast<wchar_t*>(keys.data() + at), bytes);
        }
    }
    start[items.size()] = static_cast<std::uint32_t>(keys.size());
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const unsigned char* base = keys.data();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::size_t lengthA = start[a + 1] - start[a], lengthB = start[b + 1] - start[b];
        const int byBytes = std::memcmp(base + start[a], base + start[b], std::min(lengthA, lengthB));
        return byBytes != 0 ? byBytes < 0 : lengthA < lengthB;
    });
    return order;
}

}  // namespace

namespace {

bool AllRanked(const std::vector<ShellItem>& items) {
    return std::all_of(items.begin(), items.end(),
                       [](const ShellItem& item) { return item.nameRank != ShellItem::kNoRank; });
}

std::vector<std::size_t> OrderByRank(const std::vector<ShellItem>& items) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].nameRank < items[b].nameRank;
    });
    return order;
}

// Sorts `order` (positions in items) by the folder's comparison of `column`.
void SortByFolder(std::vector<std::size_t>& order, const std::vector<ShellItem>& items,
                  IShellFolder* folder, int column, bool descending) {
    const LPARAM how = static_cast<LPARAM>(column) & SHCIDS_COLUMNMASK;
    RunSort(order, [&](std::size_t a, std::size_t b) {
        const HRESULT hr = folder->CompareIDs(how, items[a].id.Get(), items[b].id.Get());
        if (FAILED(hr)) return false;
        const short sign = static_cast<short>(HRESULT_CODE(hr));
        return descending ? sign > 0 : sign < 0;
    });
}

}  // namespace

void RankByName(std::vector<ShellItem>& items, IShellFolder* folder) {
    if (AllRanked(items)) return;
    std::vector<std::size_t> order = OrderByName(items);
    SortByFolder(order, items, folder, 0, false);
    for (std::size_t i = 0; i < order.size(); ++i)
        items[order[i]].nameRank = static_cast<std::uint32_t>(i);
}

std::vector<std::size_t> SortItems(std::vector<ShellItem>& items, IShellFolder* folder, int column,
                                   bool descending, bool presortByName) {
    std::vector<std::size_t> order;
    if (column == 0 && presortByName) {
        order = AllRanked(items) ? OrderByRank(items) : OrderByName(items);
    } else {
        order.resize(items.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
    }
    SortByFolder(order, items, folder, column, descending);
    std::vector<ShellItem> ordered;
    ordered.reserve(items.size());
    for (std::size_t i : order) ordered.push_back(std::move(items[i]));
    items = std::move(ordered);
    if (column == 0) {
        const std::size_t n = items.size();
        for (std::size_t i = 0; i < n; ++i)
            items[i].nameRank = static_cast<std::uint32_t>(descending ? n - 1 - i : i);
    }
    return order;
}

std::vector<std::size_t> MergeRefresh(std::vector<ShellItem>& listed,
                                      std::vector<ShellItem> found) {
    std::vector<std::wstring_view> listedKeys, foundKeys;
    listedKeys.reserve(listed.size());
    foundKeys.reserve(found.size());
    for (const auto& item : listed) listedKeys.push_back(item.key);
    for (const auto& item : found) foundKeys.push_back(item.key);
    const KeyDiff diff = DiffKeys(listedKeys, foundKeys);

    std::vector<std::size_t> newPosition(listed.size(), KeyDiff::kGone);
    std::vector<ShellItem> merged;
    merged.reserve(listed.size() + diff.added.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::size_t match = diff.matchOfListed[i];
        if (match == KeyDiff::kGone) continue;
        ShellItem& item = listed[i];
        ShellItem& fresh = found[match];
        if (fresh.attributes != item.attributes) item.ForgetLook();
        item.ForgetCells();  // sizes and dates may have changed
        item.id = std::move(fresh.id);
        item.attributes = fresh.attributes;
        newPosition[i] = merged.size();
        merged.push_back(std::move(item));
    }
    for (std::size_t j : diff.added) merged.push_back(std::move(found[j]));
    listed = std::move(merged);
    return newPosition;
}

}  // namespace bw
