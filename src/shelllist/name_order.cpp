#include "shelllist/name_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "shelllist/run_parts.h"

namespace bw {

namespace {

// A part's names made into their sort keys, each behind a byte for folder or file, one
// after another in `bytes`: key k begins at start[k] and ends where the next begins
// (start holds one more entry, the end), and is the key of item[k].
class SortKeys {
public:
    struct Key {
        const unsigned char* bytes;
        std::uint32_t length;
        std::uint32_t item;
    };

    // Room for `count` keys of names of about `chars` characters in all. A key takes two
    // to three bytes a character; room reserved and not used takes no memory, while a
    // vector that has to grow holds two copies for a moment.
    void Reserve(std::size_t count, std::size_t chars) {
        bytes_.reserve(3 * chars + 8 * count);
        start_.reserve(count + 1);
        item_.reserve(count);
    }

    void Add(std::size_t item, bool folder, std::wstring_view name) {
        constexpr DWORD kHow = LCMAP_SORTKEY | NORM_IGNORECASE;
        start_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        item_.push_back(static_cast<std::uint32_t>(item));
        bytes_.push_back(folder ? 1 : 2);
        const int size = static_cast<int>(name.size());
        if (size == 0) return;
        // One call does for nearly every name; a long one asks for its size first.
        unsigned char stack[512];
        int made = LCMapStringW(LOCALE_USER_DEFAULT, kHow, name.data(), size,
                                reinterpret_cast<wchar_t*>(stack), sizeof stack);
        if (made > 0) {
            bytes_.insert(bytes_.end(), stack, stack + made);
        } else if ((made = LCMapStringW(LOCALE_USER_DEFAULT, kHow, name.data(), size, nullptr, 0)) >
                   0) {
            const std::size_t at = bytes_.size();
            bytes_.resize(at + static_cast<std::size_t>(made));
            LCMapStringW(LOCALE_USER_DEFAULT, kHow, name.data(), size,
                         reinterpret_cast<wchar_t*>(bytes_.data() + at), made);
        }
    }

    // The keys in their order: by their bytes (a key that is the beginning of another
    // first), equal keys by their items' positions.
    std::vector<Key> Sorted() {
        start_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        std::vector<Key> keys(item_.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            keys[k] = {bytes_.data() + start_[k], start_[k + 1] - start_[k], item_[k]};
        std::sort(keys.begin(), keys.end(), Less);
        return keys;
    }

    static bool Less(const Key& a, const Key& b) {
        const int byBytes = std::memcmp(a.bytes, b.bytes, std::min(a.length, b.length));
        if (byBytes != 0) return byBytes < 0;
        if (a.length != b.length) return a.length < b.length;
        return a.item < b.item;
    }

private:
    std::vector<unsigned char> bytes_;
    std::vector<std::uint32_t> start_, item_;
};

// The parts' keys, each part in order, merged pairwise round by round, the merges of a
// round side by side. The parts keep the bytes the keys point to.
std::vector<SortKeys::Key> Merged(std::vector<std::vector<SortKeys::Key>> parts) {
    while (parts.size() > 1) {
        std::vector<std::vector<SortKeys::Key>> merged((parts.size() + 1) / 2);
        RunParts(merged.size(), [&](std::size_t m) {
            if (2 * m + 1 == parts.size()) {
                merged[m] = std::move(parts[2 * m]);
                return;
            }
            const auto& left = parts[2 * m];
            const auto& right = parts[2 * m + 1];
            merged[m].resize(left.size() + right.size());
            std::merge(left.begin(), left.end(), right.begin(), right.end(), merged[m].begin(),
                       SortKeys::Less);
        });
        parts = std::move(merged);
    }
    return parts.empty() ? std::vector<SortKeys::Key>() : std::move(parts.front());
}

std::vector<std::size_t> ItemsOf(const std::vector<SortKeys::Key>& keys) {
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys) order.push_back(key.item);
    return order;
}

bool SameKey(const SortKeys::Key& a, const SortKeys::Key& b) {
    return a.length == b.length && std::memcmp(a.bytes, b.bytes, a.length) == 0;
}

// A large listing's keys are made in parts of at least this many names, since the
// locale's mapping costs one to two microseconds a name.
constexpr std::size_t kPerPart = 2500;

}  // namespace

std::vector<std::size_t> OrderByName(const std::vector<ShellItem>& items,
                                     const std::vector<std::size_t>& which, const KeyBlock& names) {
    const std::size_t n = which.size();
    const std::size_t parts = PartCount(n, kPerPart);
    std::vector<SortKeys> made(parts);
    std::vector<std::vector<SortKeys::Key>> sorted(parts);
    RunParts(parts, [&](std::size_t part) {
        const std::size_t from = n * part / parts, to = n * (part + 1) / parts;
        std::size_t chars = 0;
        for (std::size_t i = from; i < to; ++i) chars += names[i].size();
        SortKeys& keys = made[part];
        keys.Reserve(to - from, chars);
        for (std::size_t i = from; i < to; ++i)
            keys.Add(which[i], items[which[i]].IsFolder(), names[i]);
        sorted[part] = keys.Sorted();
    });
    return ItemsOf(Merged(std::move(sorted)));
}

void FreshNameOrderInParts(const PackedIds& found, std::vector<ShellItem>& items,
                           IShellFolder* folder, const WineNameCompare& wine, KeyBlock& keys) {
    keys.clear();
    const std::size_t runs = found.RunCount();
    if (runs == 0) return;
    // Marked while the names are read; numbered once the keys are in order.
    constexpr std::uint32_t kHasClass = 0;
    std::vector<std::uint32_t> nameClass(items.size(), KeyBlock::kNoClass);
    const std::size_t parts =
        std::min(runs, PartCount(found.size(), std::max(kPerPart, PackedIds::kRunSize)));
    // One more part for the names asked of the folder.
    std::vector<SortKeys> made(parts + 1);
    std::vector<std::vector<SortKeys::Key>> sorted(parts + 1);
    std::vector<std::vector<std::pair<std::size_t, ChildIdList>>> unnamed(parts);
    RunParts(parts, [&](std::size_t part) {
        const std::size_t from = runs * part / parts, to = runs * (part + 1) / parts;
        SortKeys& partKeys = made[part];
        // Wine's identifier list holds the name in ANSI and in UTF-16, three bytes a
        // character, beside a few fields.
        partKeys.Reserve((to - from) * PackedIds::kRunSize,
                         found.UnpackedBytesOfRuns(from, to) / 3);
        std::wstring name;
        found.VisitRuns(from, to, [&](std::size_t at, PCUITEMID_CHILD id, SFGAOF attributes) {
            ShellItem& item = items[at];
            item.attributes = attributes;
            if (!wine.ParsingName(id, name)) {
                unnamed[part].emplace_back(at, ChildIdList::Clone(id));
                return;
            }
            item.keyHash = KeyHashOf(name);
            partKeys.Add(at, item.IsFolder(), name);
            if (wine.ComparesByNameKey(id, name, item.IsFolder())) nameClass[at] = kHasClass;
        });
        sorted[part] = partKeys.Sorted();
    });
    // The folder is asked here, on the thread that holds it.
    SortKeys& asked = made[parts];
    for (const auto& list : unnamed) {
        for (const auto& [at, id] : list) {
            const std::wstring name = ItemKey(folder, id.Get());
            items[at].keyHash = KeyHashOf(name);
            asked.Add(at, items[at].IsFolder(), name);
        }
    }
    sorted[parts] = asked.Sorted();
    const std::vector<SortKeys::Key> merged = Merged(std::move(sorted));
    std::uint32_t place = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (i > 0 && !SameKey(merged[i - 1], merged[i])) ++place;
        std::uint32_t& itemClass = nameClass[merged[i].item];
        if (itemClass == kHasClass) itemClass = place;
    }
    keys.nameOrder = ItemsOf(merged);
    keys.nameClass = std::move(nameClass);
}

}  // namespace bw
