#pragma once
// Owned item-identifier lists, typed as the shell types them: an absolute list (from the
// Desktop), a child (one item inside its folder) and a relative list. Copying clones;
// taking over a list the shell returned is explicit (Adopt); the memory goes back to the
// shell's allocator exactly once.
#include <windows.h>

#include <shlobj.h>

#include <utility>

namespace bw {

namespace idlist_detail {
inline PIDLIST_ABSOLUTE Clone(PCIDLIST_ABSOLUTE p) { return ILCloneFull(p); }
inline PITEMID_CHILD Clone(PCUITEMID_CHILD p) { return ILCloneChild(p); }
inline PIDLIST_RELATIVE Clone(PCUIDLIST_RELATIVE p) { return ILClone(p); }
}  // namespace idlist_detail

template <class Owned, class Const>
class IdList {
public:
    IdList() = default;
    IdList(const IdList& other) : p_(other.p_ ? idlist_detail::Clone(other.p_) : nullptr) {}
    IdList(IdList&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~IdList() { Reset(); }
    IdList& operator=(IdList other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    static IdList Adopt(Owned p) {
        IdList list;
        list.p_ = p;
        return list;
    }
    static IdList Clone(Const p) { return Adopt(p ? idlist_detail::Clone(p) : nullptr); }

    Const Get() const { return p_; }
    // An out slot for calls that return a new list.
    Owned* Put() {
        Reset();
        return &p_;
    }
    Owned Release() { return std::exchange(p_, nullptr); }
    void Reset() {
        if (p_) CoTaskMemFree(std::exchange(p_, nullptr));
    }

    bool IsNull() const { return p_ == nullptr; }
    explicit operator bool() const { return p_ != nullptr; }
    // The empty list: for an absolute list, the Desktop.
    bool IsEmpty() const { return p_ && ILIsEmpty(p_); }

private:
    Owned p_ = nullptr;
};

using AbsoluteIdList = IdList<PIDLIST_ABSOLUTE, PCIDLIST_ABSOLUTE>;
using ChildIdList = IdList<PITEMID_CHILD, PCUITEMID_CHILD>;
using RelativeIdList = IdList<PIDLIST_RELATIVE, PCUIDLIST_RELATIVE>;

// The Desktop: an absolute list with no entries.
AbsoluteIdList DesktopIdList();
// The number of entries (0 for the Desktop).
int IdListDepth(PCIDLIST_ABSOLUTE list);
// The list without its last `levels` entries, never fewer than none.
AbsoluteIdList IdListParent(PCIDLIST_ABSOLUTE list, int levels);
// The list of an item inside the folder `folder`.
AbsoluteIdList IdListAppend(PCIDLIST_ABSOLUTE folder, PCUIDLIST_RELATIVE item);
// The last entry as a child list of its own.
ChildIdList IdListLast(PCIDLIST_ABSOLUTE list);
// Takes a relative list the shell returned that is known to hold one entry.
ChildIdList AdoptChild(PIDLIST_RELATIVE list);
bool SameIdList(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b);

}  // namespace bw
