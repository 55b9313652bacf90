#include "shelllist/own_column_sort.h"

#include <numeric>

#include "core/shell_run_sort.h"

namespace bw {

std::vector<std::size_t> SortByOwnColumn(std::vector<ShellItem>& items, IShellFolder* folder,
                                         const ItemLook& look, int column, bool descending) {
    const ColumnSpec::Kind kind = look.Columns()[static_cast<std::size_t>(column)].kind;
    struct Key {
        bool folder;
        unsigned long long value;
        std::wstring text;
    };
    std::vector<Key> keys(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Key& key = keys[i];
        key.folder = items[i].IsFolder();
        WIN32_FIND_DATAW data{};
        const bool found = SUCCEEDED(
            SHGetDataFromIDListW(folder, items[i].id.Get(), SHGDFIL_FINDDATA, &data, sizeof data));
        if (kind == ColumnSpec::Size && found && !key.folder)
            key.value =
                (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (kind == ColumnSpec::Modified && found) {
            FILETIME when = data.ftLastWriteTime;
            if (!when.dwLowDateTime && !when.dwHighDateTime) when = data.ftCreationTime;
            key.value =
                (static_cast<unsigned long long>(when.dwHighDateTime) << 32) | when.dwLowDateTime;
        }
        if (kind == ColumnSpec::Type) key.text = look.Cell(items[i], column);
    }

    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto compare = [&](std::size_t a, std::size_t b) -> int {
        if (keys[a].folder != keys[b].folder) return keys[a].folder ? -1 : 1;
        if (kind == ColumnSpec::Type) {
            const int byType =
                CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, keys[a].text.c_str(),
                               static_cast<int>(keys[a].text.size()), keys[b].text.c_str(),
                               static_cast<int>(keys[b].text.size()));
            if (byType != CSTR_EQUAL) return byType == CSTR_LESS_THAN ? -1 : 1;
        } else if (keys[a].value != keys[b].value) {
            return keys[a].value < keys[b].value ? -1 : 1;
        }
        const HRESULT hr = folder->CompareIDs(0, items[a].id.Get(), items[b].id.Get());
        return FAILED(hr) ? 0 : static_cast<short>(HRESULT_CODE(hr));
    };
    RunSort(order, [&](std::size_t a, std::size_t b) {
        const int sign = compare(a, b);
        return descending ? sign > 0 : sign < 0;
    });
    std::vector<ShellItem> ordered;
    ordered.reserve(items.size());
    for (std::size_t i : order) ordered.push_back(std::move(items[i]));
    items = std::move(ordered);
    return order;
}

}  // namespace bw
