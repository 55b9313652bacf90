#include "shelllist/item_model.h"

#include <algorithm>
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
// the folder's own comparison has the last word.
std::vector<std::size_t> OrderByName(const std::vector<ShellItem>& items) {
    std::vector<std::wstring> keys(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::wstring& name = items[i].key;
        std::wstring& out = keys[i];
        out.assign(1, items[i].IsFolder() ? L'\x1' : L'\x2');
        const int size = static_cast<int>(name.size());
        const int bytes = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE,
                                       name.c_str(), size, nullptr, 0);
        if (bytes > 0) {
            std::string raw(static_cast<std::size_t>(bytes), '\0');
            LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.c_str(), size,
                         reinterpret_cast<wchar_t*>(raw.data()), bytes);
            // A sort key is bytes; one wide character per byte keeps their order.
            for (unsigned char byte : raw) out.push_back(static_cast<wchar_t>(byte + 1));
        }
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

}  // namespace

std::vector<std::size_t> SortItems(std::vector<ShellItem>& items, IShellFolder* folder, int column,
                                   bool descending, bool presortByName) {
    std::vector<std::size_t> order;
    if (column == 0 && presortByName) {
        order = OrderByName(items);
    } else {
        order.resize(items.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
    }
    const LPARAM how = static_cast<LPARAM>(column) & SHCIDS_COLUMNMASK;
    RunSort(order, [&](std::size_t a, std::size_t b) {
        const HRESULT hr = folder->CompareIDs(how, items[a].id.Get(), items[b].id.Get());
        if (FAILED(hr)) return false;
        const short sign = static_cast<short>(HRESULT_CODE(hr));
        return descending ? sign > 0 : sign < 0;
    });
    std::vector<ShellItem> ordered;
    ordered.reserve(items.size());
    for (std::size_t i : order) ordered.push_back(std::move(items[i]));
    items = std::move(ordered);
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
        item.cells.clear();  // sizes and dates may have changed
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
