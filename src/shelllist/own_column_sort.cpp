#include "shelllist/own_column_sort.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "shelllist/item_find_data.h"
#include "shelllist/run_parts.h"
#include "shelllist/wine_name_compare.h"

namespace bw {

namespace {

// A large listing's extensions are read in parts of at least this many items.
constexpr std::size_t kTypesPerPart = 1000;

// Set in place of an extension's number for an item that is not a file (a folder or one
// of the shell's own items), and for a file whose name only the folder gives.
constexpr std::uint32_t kNotAFile = 0xFFFFFFFF;
constexpr std::uint32_t kNameAsked = 0xFFFFFFFE;

// The distinct extensions of a part's files, each beside the first item that has it.
struct PartExtensions {
    std::vector<std::wstring> extensions;
    std::vector<std::size_t> example;
};

// The few distinct type texts of the items, ranked once as the locale sorts them without
// regard to case (texts that compare equal share a rank), so that items compare integers.
// A file's type text follows from its extension alone, so each extension is looked up
// once however many files have it. The extensions are read side by side in parts; the
// shell is asked for the texts on this thread.
std::vector<std::uint32_t> TypeRanks(const std::vector<ShellItem>& items, IShellFolder* folder,
                                     const KeyBlock* keys) {
    const std::size_t n = items.size();
    const bool keysKnown = keys && keys->size() == n;
    // Wine's own folders give the name their identifiers carry; it is read from them.
    const WineNameCompare wineNames(keysKnown ? nullptr : folder);
    auto readName = [&](std::size_t i, std::wstring& name) {
        if (!keysKnown) return wineNames.ParsingName(items[i].id, name);
        name.assign((*keys)[i]);
        return true;
    };
    const std::size_t parts = PartCount(n, kTypesPerPart);
    auto partBegin = [&](std::size_t part) { return n * part / parts; };
    // Each file's extension, numbered within its part.
    std::vector<std::uint32_t> local(n);
    std::vector<PartExtensions> found(parts);
    RunParts(parts, [&](std::size_t part) {
        PartExtensions& mine = found[part];
        std::unordered_map<std::wstring, std::uint32_t> number;
        std::wstring name, extension;
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i) {
            // Only a file's type depends on its name.
            const ShellItem& item = items[i];
            if (!(item.attributes & SFGAO_FILESYSTEM) || item.IsFolder()) {
                local[i] = kNotAFile;
            } else if (!readName(i, name)) {
                local[i] = kNameAsked;
            } else {
                // Found with no new string made: the threads share one heap.
                LowerExtension(name, extension);
                auto at = number.find(extension);
                if (at == number.end()) {
                    at = number
                             .emplace(extension, static_cast<std::uint32_t>(mine.extensions.size()))
                             .first;
                    mine.extensions.push_back(extension);
                    mine.example.push_back(i);
                }
                local[i] = at->second;
            }
        }
    });
    std::unordered_map<std::wstring, const std::wstring*> byExtension;
    std::wstring extension;
    auto typeOfFile = [&](const ShellItem& item, const std::wstring& name) {
        LowerExtension(name, extension);
        auto known = byExtension.find(extension);
        if (known == byExtension.end())
            known = byExtension.emplace(extension, &ItemLook::TypeText(item, name)).first;
        return known->second;
    };
    // A folder's text, and the shell's own items' text (by whether the item is in the file
    // system).
    const std::wstring* notAFile[2] = {};
    std::vector<const std::wstring*> texts(n);
    std::wstring name;
    for (std::size_t part = 0; part < parts; ++part) {
        std::vector<const std::wstring*> partTexts;
        for (std::size_t k = 0; k < found[part].extensions.size(); ++k) {
            const std::size_t example = found[part].example[k];
            readName(example, name);
            partTexts.push_back(typeOfFile(items[example], name));
        }
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i) {
            const ShellItem& item = items[i];
            if (local[i] == kNotAFile) {
                const std::wstring*& text = notAFile[(item.attributes & SFGAO_FILESYSTEM) ? 1 : 0];
                if (!text) text = &ItemLook::TypeText(item, std::wstring());
                texts[i] = text;
            } else if (local[i] == kNameAsked) {
                texts[i] = typeOfFile(item, ItemKey(folder, item));
            } else {
                texts[i] = partTexts[local[i]];
            }
        }
    }
    std::vector<const std::wstring*> distinct;
    for (const auto& entry : byExtension) distinct.push_back(entry.second);
    for (const std::wstring* text : notAFile)
        if (text) distinct.push_back(text);
    std::sort(distinct.begin(), distinct.end(), std::less<>());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    auto compare = [](const std::wstring* a, const std::wstring* b) {
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a->c_str(),
                              static_cast<int>(a->size()), b->c_str(), static_cast<int>(b->size()));
    };
    std::stable_sort(distinct.begin(), distinct.end(),
                     [&](auto a, auto b) { return compare(a, b) == CSTR_LESS_THAN; });
    std::unordered_map<const std::wstring*, std::uint32_t> rankOf;
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        if (k > 0 && compare(distinct[k - 1], distinct[k]) != CSTR_EQUAL) ++rank;
        rankOf[distinct[k]] = rank;
    }
    std::vector<std::uint32_t> ranks(n);
    RunParts(parts, [&](std::size_t part) {
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i)
            ranks[i] = rankOf.find(texts[i])->second;
    });
    return ranks;
}

// A sort's key: folders before files, then the value, then the name.
struct OwnKey {
    unsigned long long value;
    std::uint32_t name;
    std::uint32_t item;
    bool file;
};

bool OwnKeyLess(const OwnKey& x, const OwnKey& y) {
    if (x.file != y.file) return y.file;
    if (x.value != y.value) return x.value < y.value;
    return x.name < y.name;
}

// The keys' order where the names rank 0 to n - 1 (as the name sort leaves them) and the
// values lie below `values`: the items are dealt out in name order, each to the run of its
// kind and value. Empty where the names rank otherwise.
std::vector<std::size_t> DealtOrder(const std::vector<OwnKey>& keys, std::size_t values) {
    const std::size_t n = keys.size();
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::vector<std::uint32_t> byName(n, kNone);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t name = keys[k].name;
        if (name >= n || byName[name] != kNone || keys[k].value >= values) return {};
        byName[name] = static_cast<std::uint32_t>(k);
    }
    auto run = [&](const OwnKey& key) {
        return (key.file ? values : 0) + static_cast<std::size_t>(key.value);
    };
    std::vector<std::size_t> start(2 * values + 1, 0);
    for (const OwnKey& key : keys) ++start[run(key) + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<std::size_t> order(n);
    for (std::uint32_t k : byName) order[start[run(keys[k])]++] = keys[k].item;
    return order;
}

}  // namespace

std::vector<std::size_t> SortByOwnColumn(std::vector<ShellItem>& items, IShellFolder* folder,
                                         const ItemLook& look, int column, bool descending,
                                         const KeyBlock* names) {
    const ColumnSpec::Kind kind = look.Columns()[static_cast<std::size_t>(column)].kind;
    // Equal values fall back on the folder's name order, known from the last sort by name.
    RankByName(items, folder, names);
    std::vector<OwnKey> keys(items.size());
    std::vector<std::uint32_t> typeRanks;
    if (kind == ColumnSpec::Type) typeRanks = TypeRanks(items, folder, names);
    for (std::size_t i = 0; i < items.size(); ++i) {
        OwnKey& key = keys[i];
        key.item = static_cast<std::uint32_t>(i);
        key.file = !items[i].IsFolder();
        key.name = items[i].nameRank;
        key.value = 0;
        if (kind == ColumnSpec::Type) {
            key.value = typeRanks[i];
            continue;
        }
        WIN32_FIND_DATAW data{};
        const bool found = ItemFindData(folder, items[i].id, data);
        if (kind == ColumnSpec::Size && found && key.file) key.value = FileSizeOf(data);
        if (kind == ColumnSpec::Modified && found) {
            const FILETIME when = ChangedTimeOf(data);
            key.value =
                (static_cast<unsigned long long>(when.dwHighDateTime) << 32) | when.dwLowDateTime;
        }
    }

    // No two items are equal, so the order descending is the order ascending reversed.
    // A type's few values are dealt out; other keys are sorted where they lie, each beside
    // its item.
    std::vector<std::size_t> order;
    if (kind == ColumnSpec::Type) {
        const auto most = std::max_element(typeRanks.begin(), typeRanks.end());
        order = DealtOrder(keys, most == typeRanks.end() ? 0 : *most + std::size_t{1});
    }
    if (order.size() != keys.size()) {
        std::sort(keys.begin(), keys.end(), OwnKeyLess);
        order.resize(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].item;
    }
    if (descending) std::reverse(order.begin(), order.end());
    ApplyOrder(items, order);
    return order;
}

}  // namespace bw
