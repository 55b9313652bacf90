#include "shelllist/name_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "shelllist/ascii_sort_keys.h"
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
        start_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        item_.push_back(static_cast<std::uint32_t>(item));
        bytes_.push_back(folder ? 1 : 2);
        const int size = static_cast<int>(name.size());
        if (size == 0) return;
        if (AsciiSortKeys* ascii = AsciiSortKeys::UnderWine(); ascii && ascii->Append(name, bytes_))
            return;
        // One call does for nearly every name; a long one asks for its size first.
        unsigned char stack[512];
        int made = LCMapStringW(LOCALE_USER_DEFAULT, kNameKeyMapping, name.data(), size,
                                reinterpret_cast<wchar_t*>(stack), sizeof stack);
        if (made > 0) {
            bytes_.insert(bytes_.end(), stack, stack + made);
        } else if ((made = LCMapStringW(LOCALE_USER_DEFAULT, kNameKeyMapping, name.data(), size,
                                        nullptr, 0)) > 0) {
            const std::size_t at = bytes_.size();
            bytes_.resize(at + static_cast<std::size_t>(made));
            LCMapStringW(LOCALE_USER_DEFAULT, kNameKeyMapping, name.data(), size,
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

bool SameKey(const SortKeys::Key& a, const SortKeys::Key& b) {
    return a.length == b.length && std::memcmp(a.bytes, b.bytes, a.length) == 0;
}

// By the bytes alone (a key that is the beginning of another first): equal keys of other
// items are not told apart.
bool KeyBefore(const SortKeys::Key& a, const SortKeys::Key& b) {
    const int byBytes = std::memcmp(a.bytes, b.bytes, std::min(a.length, b.length));
    return byBytes != 0 ? byBytes < 0 : a.length < b.length;
}

// Runs of keys in order, one after another from `begin` (each ending where runEnds says),
// merged pairwise in place round by round.
void MergeRuns(std::vector<SortKeys::Key>::iterator begin, std::vector<std::size_t> runEnds) {
    auto at = [&](std::size_t offset) { return begin + static_cast<std::ptrdiff_t>(offset); };
    while (runEnds.size() > 1) {
        std::vector<std::size_t> joined;
        for (std::size_t r = 0; r < runEnds.size(); r += 2) {
            if (r + 1 < runEnds.size()) {
                std::inplace_merge(at(r == 0 ? 0 : runEnds[r - 1]), at(runEnds[r]),
                                   at(runEnds[r + 1]), SortKeys::Less);
            }
            joined.push_back(runEnds[std::min(r + 1, runEnds.size() - 1)]);
        }
        runEnds = std::move(joined);
    }
}

// A merge's slices take at least this many keys each.
constexpr std::size_t kKeysPerSlice = 2500;

// The parts' keys, each part in order, merged: calls each(position, key, place) for every
// key, position its place in the merged order and place the number of distinct keys
// before it there. The merged order is cut into slices, a key's equals all in one slice;
// the slices are merged side by side, then numbered side by side. `each` is called from several
// threads at once, for one key only once.
template <class Each>
void MergeInParts(const std::vector<std::vector<SortKeys::Key>>& parts, Each each) {
    std::size_t total = 0;
    for (const auto& part : parts) total += part.size();
    if (total == 0) return;
    const std::size_t slices = PartCount(total, kKeysPerSlice);
    // The cuts are made at keys drawn evenly from all parts, since a part can hold any
    // range of the names (a directory read in the order its names were made, say).
    const std::size_t stride = std::max<std::size_t>(1, total / (slices * 32));
    std::vector<SortKeys::Key> drawn;
    for (const auto& part : parts)
        for (std::size_t i = stride / 2; i < part.size(); i += stride) drawn.push_back(part[i]);
    std::sort(drawn.begin(), drawn.end(), SortKeys::Less);
    // cut[p][s]: where slice s begins in part p.
    std::vector<std::vector<std::size_t>> cut(parts.size(), std::vector<std::size_t>(slices + 1));
    for (std::size_t p = 0; p < parts.size(); ++p) {
        cut[p][slices] = parts[p].size();
        for (std::size_t s = 1; s < slices; ++s) {
            const SortKeys::Key& at = drawn[drawn.size() * s / slices];
            cut[p][s] = static_cast<std::size_t>(
                std::lower_bound(parts[p].begin(), parts[p].end(), at, KeyBefore) -
                parts[p].begin());
        }
    }
    std::vector<std::size_t> sliceStart(slices + 1, 0);
    for (std::size_t s = 0; s < slices; ++s) {
        sliceStart[s + 1] = sliceStart[s];
        for (std::size_t p = 0; p < parts.size(); ++p)
            sliceStart[s + 1] += cut[p][s + 1] - cut[p][s];
    }
    std::vector<SortKeys::Key> merged(total);
    std::vector<std::size_t> distinct(slices, 0);
    RunParts(slices, [&](std::size_t s) {
        // The parts' pieces one after another, then merged.
        const auto begin = merged.begin() + static_cast<std::ptrdiff_t>(sliceStart[s]);
        std::vector<std::size_t> runEnds;
        auto out = begin;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            out = std::copy(parts[p].begin() + static_cast<std::ptrdiff_t>(cut[p][s]),
                            parts[p].begin() + static_cast<std::ptrdiff_t>(cut[p][s + 1]), out);
            const auto end = static_cast<std::size_t>(out - begin);
            if (runEnds.empty() || end != runEnds.back()) runEnds.push_back(end);
        }
        MergeRuns(begin, std::move(runEnds));
        for (std::size_t i = sliceStart[s]; i < sliceStart[s + 1]; ++i)
            if (i == sliceStart[s] || !SameKey(merged[i - 1], merged[i])) ++distinct[s];
    });
    std::vector<std::size_t> placeBefore(slices, 0);
    for (std::size_t s = 1; s < slices; ++s) placeBefore[s] = placeBefore[s - 1] + distinct[s - 1];
    RunParts(slices, [&](std::size_t s) {
        std::size_t place = placeBefore[s];
        for (std::size_t i = sliceStart[s]; i < sliceStart[s + 1]; ++i) {
            if (i > sliceStart[s] && !SameKey(merged[i - 1], merged[i])) ++place;
            each(i, merged[i], place);
        }
    });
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
    std::vector<std::size_t> order(n);
    MergeInParts(sorted, [&](std::size_t at, const SortKeys::Key& key, std::size_t) {
        order[at] = key.item;
    });
    return order;
}

void FreshNameOrderInParts(const PackedIds& found, std::vector<ShellItem>& items,
                           IShellFolder* folder, const WineNameCompare& wine, KeyBlock& keys,
                           const std::function<void(std::size_t)>& counted) {
    keys.clear();
    const std::size_t runs = found.RunCount();
    if (runs == 0) {
        if (counted) counted(found.size());
        return;
    }
    // Marked while the names are read; numbered once the keys are in order.
    constexpr std::uint32_t kHasClass = 0;
    std::vector<std::uint32_t> nameClass(items.size(), KeyBlock::kNoClass);
    const std::size_t threads =
        std::min(runs, PartCount(found.size(), std::max(kPerPart, PackedIds::kRunSize)));
    // With work of its own, this thread takes no part where that still leaves two: the
    // listing runs on no more threads than it would otherwise.
    const bool aside = counted && threads > 2;
    const std::size_t parts = aside ? threads - 1 : threads;
    // One more part for the names asked of the folder.
    std::vector<SortKeys> made(parts + 1);
    std::vector<std::vector<SortKeys::Key>> sorted(parts + 1);
    std::vector<std::vector<std::pair<std::size_t, ChildIdList>>> unnamed(parts);
    auto readPart = [&](std::size_t part) {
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
    };
    if (aside) {
        // This thread does its own work while every part runs on a thread of its own.
        RunParts(parts + 1, [&](std::size_t part) {
            if (part == 0)
                counted(found.size());
            else
                readPart(part - 1);
        });
    } else {
        if (counted) counted(found.size());
        RunParts(parts, readPart);
    }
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
    keys.nameOrder.resize(items.size());
    MergeInParts(sorted, [&](std::size_t at, const SortKeys::Key& key, std::size_t place) {
        keys.nameOrder[at] = key.item;
        std::uint32_t& itemClass = nameClass[key.item];
        if (itemClass == kHasClass) itemClass = static_cast<std::uint32_t>(place);
    });
    keys.nameClass = std::move(nameClass);
}

}  // namespace bw
