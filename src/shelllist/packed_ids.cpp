#include "shelllist/packed_ids.h"

#include <new>

namespace bw {

namespace {

// Whole regions of their own, so that what is given back leaves the heap as it was, and
// small enough that the parts copying a listing out side by side give each back soon. An
// identifier list is at most 64 KB, so a packed one always fits a block.
constexpr std::size_t kBlockSize = 256 * 1024;

}  // namespace

BYTE* PackedIds::Room(std::size_t bytes) {
    if (blocks_.empty() || blockUsed_.back() + bytes > kBlockSize) {
        blocks_.reserve(blocks_.size() + 1);
        blockUsed_.reserve(blocks_.size() + 1);
        blockItems_.reserve(blocks_.size() + 1);
        // Committed pages take memory only once they are written.
        void* block = VirtualAlloc(nullptr, kBlockSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!block) throw std::bad_alloc();
        blocks_.push_back(static_cast<BYTE*>(block));
        blockUsed_.push_back(0);
        blockItems_.push_back(0);
    }
    return blocks_.back() + blockUsed_.back();
}

void PackedIds::Add(PCUITEMID_CHILD id, SFGAOF attributes) {
    const Record record{attributes, ILGetSize(id)};
    BYTE* at = Room(sizeof record + ZeroPackRoom(record.size));
    if (count_ % kRunSize == 0)
        runs_.push_back({blocks_.size() - 1, blockUsed_.back(), unpackedBytes_});
    std::memcpy(at, &record, sizeof record);
    BYTE* end = ZeroPack(reinterpret_cast<const BYTE*>(id), record.size, at + sizeof record);
    blockUsed_.back() += static_cast<std::size_t>(end - at);
    ++blockItems_.back();
    ++count_;
    unpackedBytes_ += record.size;
}

void PackedIds::Clear() {
    for (BYTE* block : blocks_)
        if (block) VirtualFree(block, 0, MEM_RELEASE);
    blocks_.clear();
    blockUsed_.clear();
    blockItems_.clear();
    runs_.clear();
    count_ = unpackedBytes_ = 0;
}

}  // namespace bw
