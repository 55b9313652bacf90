// The partial refresh: the folder's items listed again, merged into what the list shows.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/key_hash.h"
#include "core/ordered_pairs.h"
#include "core/shell_key_diff.h"
#include "shelllist/item_model.h"
#include "shelllist/run_parts.h"
#include "shelllist/shell_text.h"

namespace bw {

namespace {

// The rest of the identifier lists, listed and found, are hashed in parts of at least this
// many: one takes about 75 ns.
constexpr std::size_t kHashesPerPart = 16384;

// ILGetSize without the call into shell32, for the pairing's one comparison an item.
std::size_t SizeOf(PCUITEMID_CHILD id) {
    if (!id) return 0;
    const auto* bytes = reinterpret_cast<const BYTE*>(id);
    std::size_t size = 0;
    for (USHORT cb; (cb = reinterpret_cast<const SHITEMID*>(bytes + size)->cb) != 0;) size += cb;
    return size + sizeof(USHORT);
}

bool SameBytes(PCUITEMID_CHILD a, PCUITEMID_CHILD b) {
    const std::size_t size = SizeOf(a);
    return size == SizeOf(b) && std::memcmp(a, b, size) == 0;
}

// An item's key as the refresh compares it: by hash first, then the identifier, and only
// where the identifier changed (a file written since, say) by the name itself.
struct RefreshKey {
    std::uint32_t hash;
    PCUITEMID_CHILD id;
    std::wstring_view name;  // known for a fresh item only
    bool named;
    IShellFolder* folder;

    std::wstring Name() const {
        return named ? std::wstring(name)
                     : DisplayNameOf(folder, id, SHGDN_INFOLDER | SHGDN_FORPARSING);
    }
    bool operator==(const RefreshKey& other) const {
        if (hash != other.hash) return false;
        if (SameBytes(id, other.id)) return true;
        if (named && other.named) return name == other.name;
        return Name() == other.Name();
    }
};

struct RefreshKeyHash {
    std::size_t operator()(const RefreshKey& key) const { return key.hash; }
};

// An identifier list compared byte for byte.
struct SameId {
    std::uint32_t hash;
    PCUITEMID_CHILD id;
    UINT size;

    static SameId Of(PCUITEMID_CHILD id) {
        const UINT size = ILGetSize(id);
        return {HashBytes(reinterpret_cast<const unsigned char*>(id), size), id, size};
    }
    bool operator==(const SameId& other) const {
        return hash == other.hash && size == other.size && std::memcmp(id, other.id, size) == 0;
    }
};

struct SameIdHash {
    std::size_t operator()(const SameId& key) const { return key.hash; }
};

}  // namespace

std::vector<std::size_t> MergeRefresh(std::vector<ShellItem>& listed, IdPool& listedIds,
                                      Enumeration latest, IShellFolder* folder) {
    std::vector<ShellItem>& found = latest.items;
    const bool named = latest.keys.size() == found.size();
    // First the items whose identifier list is the listed one byte for byte: the same item
    // under the same name, with no name to ask. The folder mostly gives its items in the
    // order it gave them last time, which is the order the listed identifiers were copied
    // in: walked side by side, the two listings pair at one comparison an item, reading
    // memory in order.
    KeyDiff diff;
    diff.matchOfListed.assign(listed.size(), KeyDiff::kGone);
    std::vector<std::size_t> restListed, restFound;
    {
        const std::vector<std::size_t> walked = listedIds.OrderOf(listed);
        const OrderedPairs inOrder =
            PairInOrder(walked.size(), found.size(), [&](std::size_t i, std::size_t j) {
                return SameBytes(listed[walked[i]].id, found[j].id);
            });
        for (std::size_t i = 0; i < walked.size(); ++i)
            if (inOrder.matchOfListed[i] != OrderedPairs::kNone)
                diff.matchOfListed[walked[i]] = inOrder.matchOfListed[i];
        for (std::size_t i : inOrder.restListed) restListed.push_back(walked[i]);
        std::sort(restListed.begin(), restListed.end());
        restFound = inOrder.restFound;
    }
    // Those given in another order, by the hash of their identifier lists.
    if (!restListed.empty() && !restFound.empty()) {
        // Hashed in parts side by side: each list's identifiers lie in memory of their own.
        std::vector<SameId> listedSame(restListed.size()), foundSame(restFound.size());
        const std::size_t parts = PartCount(listedSame.size() + foundSame.size(), kHashesPerPart);
        RunParts(parts, [&](std::size_t part) {
            auto hash = [&](const std::vector<ShellItem>& items,
                            const std::vector<std::size_t>& which, std::vector<SameId>& into) {
                const std::size_t from = which.size() * part / parts;
                const std::size_t to = which.size() * (part + 1) / parts;
                for (std::size_t k = from; k < to; ++k) into[k] = SameId::Of(items[which[k]].id);
            };
            hash(listed, restListed, listedSame);
            hash(found, restFound, foundSame);
        });
        const KeyDiff same = DiffKeys<SameId, SameIdHash>(listedSame, foundSame);
        std::vector<std::size_t> stillListed, stillFound;
        for (std::size_t k = 0; k < restListed.size(); ++k) {
            if (same.matchOfListed[k] == KeyDiff::kGone)
                stillListed.push_back(restListed[k]);
            else
                diff.matchOfListed[restListed[k]] = restFound[same.matchOfListed[k]];
        }
        for (std::size_t k : same.added) stillFound.push_back(restFound[k]);
        restListed = std::move(stillListed);
        restFound = std::move(stillFound);
    }
    // Then the rest by their keys.
    KeyBlock asked;
    if (!named) {
        for (std::size_t j : restFound) {
            asked.Add(ItemKey(folder, found[j]));
            found[j].keyHash = KeyHashOf(asked[asked.size() - 1]);
        }
    }
    std::vector<RefreshKey> listedKeys, foundKeys;
    listedKeys.reserve(restListed.size());
    foundKeys.reserve(restFound.size());
    for (std::size_t i : restListed)
        listedKeys.push_back({listed[i].keyHash, listed[i].id, {}, false, folder});
    for (std::size_t k = 0; k < restFound.size(); ++k) {
        const std::size_t j = restFound[k];
        foundKeys.push_back(
            {found[j].keyHash, found[j].id, named ? latest.keys[j] : asked[k], true, folder});
    }
    const KeyDiff byKey = DiffKeys<RefreshKey, RefreshKeyHash>(listedKeys, foundKeys);
    for (std::size_t k = 0; k < restListed.size(); ++k)
        if (byKey.matchOfListed[k] != KeyDiff::kGone)
            diff.matchOfListed[restListed[k]] = restFound[byKey.matchOfListed[k]];
    diff.added.clear();
    for (std::size_t k : byKey.added) diff.added.push_back(restFound[k]);
    listedKeys = {};
    foundKeys = {};
    asked.clear();
    latest.keys.clear();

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
        item.id = fresh.id;
        item.attributes = fresh.attributes;
        newPosition[i] = merged.size();
        merged.push_back(std::move(item));
    }
    for (std::size_t j : diff.added) merged.push_back(std::move(found[j]));
    listed = std::move(merged);
    listedIds = std::move(latest.ids);
    return newPosition;
}

}  // namespace bw
