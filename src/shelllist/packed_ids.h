#pragma once
// The items a listing finds while the shell's enumerator is still alive, each kept as its
// identifier list packed without its zero bytes and its attributes. Wine's enumerator
// keeps its own copy of every identifier list until it is released; holding ours packed
// until then keeps a large folder's listing from needing both copies in full at once.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "core/zero_pack.h"
#include "shelllist/run_parts.h"

namespace bw {

class PackedIds {
public:
    PackedIds() = default;
    PackedIds(const PackedIds&) = delete;
    PackedIds& operator=(const PackedIds&) = delete;
    ~PackedIds() { Clear(); }

    void Add(PCUITEMID_CHILD id, SFGAOF attributes);
    std::size_t size() const { return count_; }
    // The bytes of all the identifier lists unpacked.
    std::size_t UnpackedBytes() const { return unpackedBytes_; }

    // Call each(id, attributes) for every item in the order added, the identifier list
    // unpacked into a buffer valid during the call only.
    template <class Each>
    void Visit(Each each) const;

    // The items in runs of kRunSize (the last one shorter), to be visited side by side:
    // VisitRuns(from, to, each) calls each(position, id, attributes) for the items of runs
    // [from, to), as Visit does. Visiting is read-only; runs may be visited on several
    // threads at once while nothing is added.
    static constexpr std::size_t kRunSize = 1024;
    std::size_t RunCount() const { return runs_.size(); }
    // The bytes of the identifier lists of runs [from, to) unpacked.
    std::size_t UnpackedBytesOfRuns(std::size_t from, std::size_t to) const {
        return (to < runs_.size() ? runs_[to].unpackedBefore : unpackedBytes_) -
               runs_[from].unpackedBefore;
    }
    template <class Each>
    void VisitRuns(std::size_t from, std::size_t to, Each each) const {
        WalkRuns(from, to, each, nullptr);
    }
    // Calls each(part, position, id, attributes) for every item, as Visit does, in `parts`
    // parts of whole runs side by side (the calling thread takes the first, and each part's
    // calls are made on its own thread). A block of room is given back once every item in
    // it is done, whichever part did them, and afterwards this holds nothing.
    template <class Each>
    void DrainInParts(std::size_t parts, Each each);

private:
    struct Record {
        SFGAOF attributes;
        UINT size;  // of the identifier list unpacked
    };
    BYTE* Room(std::size_t bytes);
    void Clear();
    // With `left` (the items not yet drained of each block), gives back each block it
    // leaves with none left.
    template <class Each>
    void WalkRuns(std::size_t from, std::size_t to, Each& each,
                  std::atomic<std::size_t>* left) const;

    // Where a run begins: its block, the offset there, and the unpacked bytes before it.
    struct RunStart {
        std::size_t block, offset, unpackedBefore;
    };

    mutable std::vector<BYTE*> blocks_;  // a block given back is null
    std::vector<RunStart> runs_;
    std::vector<std::size_t> blockUsed_, blockItems_;
    std::size_t count_ = 0, unpackedBytes_ = 0;
};

template <class Each>
void PackedIds::Visit(Each each) const {
    auto eachItem = [&](std::size_t, PCUITEMID_CHILD id, SFGAOF attributes) {
        each(id, attributes);
    };
    WalkRuns(0, runs_.size(), eachItem, nullptr);
}

template <class Each>
void PackedIds::WalkRuns(std::size_t from, std::size_t to, Each& each,
                         std::atomic<std::size_t>* left) const {
    if (from >= to) return;
    std::vector<BYTE> unpacked;
    std::size_t position = from * kRunSize;
    const std::size_t end = std::min(count_, to * kRunSize);
    std::size_t b = runs_[from].block, doneHere = 0;
    auto leave = [&] {
        if (left && left[b].fetch_sub(doneHere) == doneHere) {
            VirtualFree(blocks_[b], 0, MEM_RELEASE);
            blocks_[b] = nullptr;
        }
        doneHere = 0;
    };
    const BYTE* at = blocks_[b] + runs_[from].offset;
    while (position < end) {
        if (at == blocks_[b] + blockUsed_[b]) {
            leave();
            at = blocks_[++b];
        }
        Record record;
        std::memcpy(&record, at, sizeof record);
        at += sizeof record;
        if (unpacked.size() < record.size) unpacked.resize(record.size);
        at = ZeroUnpack(at, record.size, unpacked.data());
        each(position++, reinterpret_cast<PCUITEMID_CHILD>(unpacked.data()), record.attributes);
        ++doneHere;
    }
    leave();
}

template <class Each>
void PackedIds::DrainInParts(std::size_t parts, Each each) {
    const std::size_t runs = runs_.size();
    parts = std::min(parts, runs);
    if (parts > 0) {
        std::unique_ptr<std::atomic<std::size_t>[]> left(
            new std::atomic<std::size_t>[blocks_.size()]);
        for (std::size_t b = 0; b < blocks_.size(); ++b) left[b] = blockItems_[b];
        try {
            RunParts(parts, [&](std::size_t part) {
                auto eachOfPart = [&](std::size_t position, PCUITEMID_CHILD id,
                                      SFGAOF attributes) { each(part, position, id, attributes); };
                WalkRuns(runs * part / parts, runs * (part + 1) / parts, eachOfPart, left.get());
            });
        } catch (...) {
            Clear();
            throw;
        }
    }
    Clear();
}

}  // namespace bw
