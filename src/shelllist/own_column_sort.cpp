#include "shelllist/own_column_sort.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <unordered_map>

#include <shlwapi.h>

#include "shelllist/item_find_data.h"
#include "shelllist/wine_name_compare.h"

namespace bw {

namespace {

// The few distinct type texts of the items, ranked once as the locale sorts them without
// regard to case (texts that compare equal share a rank), so that items compare integers.
// A file's type text follows from its extension alone, so each extension is looked up
// once however many files have it.
std::vector<std::uint32_t> TypeRanks(const std::vector<ShellItem>& items, IShellFolder* folder,
                                     const KeyBlock* keys) {
    std::vector<const std::wstring*> texts(items.size());
    std::unordered_map<std::wstring, const std::wstring*> byExtension;
    std::map<const std::wstring*, std::uint32_t> rankOf;
    const bool keysKnown = keys && keys->size() == items.size();
    // Wine's own folders give the name their identifiers carry; it is read from them.
    const WineNameCompare wineNames(keysKnown ? nullptr : folder);
    std::wstring name, extension;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only a file's type depends on its name.
        const ShellItem& item = items[i];
        const bool named = (item.attributes & SFGAO_FILESYSTEM) && !item.IsFolder();
        if (!named) {
            texts[i] = &ItemLook::TypeText(item, std::wstring());
        } else {
            if (keysKnown)
                name.assign((*keys)[i]);
            else if (!wineNames.ParsingName(item.id, name))
                name = ItemKey(folder, item);
            extension.assign(PathFindExtensionW(name.c_str()));
            CharLowerBuffW(extension.data(), static_cast<DWORD>(extension.size()));
            auto known = byExtension.find(extension);
            if (known == byExtension.end())
                known = byExtension.emplace(extension, &ItemLook::TypeText(item, name)).first;
            texts[i] = known->second;
        }
        if (rankOf.find(texts[i]) == rankOf.end()) rankOf.emplace(texts[i], 0);
    }
    std::vector<const std::wstring*> distinct;
    for (const auto& entry : rankOf) distinct.push_back(entry.first);
    auto compare = [](const std::wstring* a, const std::wstring* b) {
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a->c_str(),
                              static_cast<int>(a->size()), b->c_str(), static_cast<int>(b->size()));
    };
    std::stable_sort(distinct.begin(), distinct.end(),
                     [&](auto a, auto b) { return compare(a, b) == CSTR_LESS_THAN; });
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        if (k > 0 && compare(distinct[k - 1], distinct[k]) != CSTR_EQUAL) ++rank;
        rankOf[distinct[k]] = rank;
    }
    std::vector<std::uint32_t> ranks(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) ranks[i] = rankOf[texts[i]];
    return ranks;
}

}  // namespace

std::vector<std::size_t> SortByOwnColumn(std::vector<ShellItem>& items, IShellFolder* folder,
                                         const ItemLook& look, int column, bool descending,
                                         const KeyBlock* names) {
    const ColumnSpec::Kind kind = look.Columns()[static_cast<std::size_t>(column)].kind;
    // Equal values fall back on the folder's name order, known from the last sort by name.
    RankByName(items, folder, names);
    struct Key {
        bool folder;
        unsigned long long value;
        std::uint32_t name;
    };
    std::vector<Key> keys(items.size());
    std::vector<std::uint32_t> typeRanks;
    if (kind == ColumnSpec::Type) typeRanks = TypeRanks(items, folder, names);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Key& key = keys[i];
        key.folder = items[i].IsFolder();
        key.name = items[i].nameRank;
        if (kind == ColumnSpec::Type) {
            key.value = typeRanks[i];
            continue;
        }
        WIN32_FIND_DATAW data{};
        const bool found = ItemFindData(folder, items[i].id, data);
        if (kind == ColumnSpec::Size && found && !key.folder) key.value = FileSizeOf(data);
        if (kind == ColumnSpec::Modified && found) {
            const FILETIME when = ChangedTimeOf(data);
            key.value =
                (static_cast<unsigned long long>(when.dwHighDateTime) << 32) | when.dwLowDateTime;
        }
    }

    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Folders before files, then the value, then the name: no two items are equal.
    auto less = [&](std::size_t a, std::size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.folder != y.folder) return x.folder;
        if (x.value != y.value) return x.value < y.value;
        return x.name < y.name;
    };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return descending ? less(b, a) : less(a, b); });
    ApplyOrder(items, order);
    return order;
}

}  // namespace bw
