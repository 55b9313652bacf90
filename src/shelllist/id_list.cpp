#include "shelllist/id_list.h"

#include <new>

namespace bw {

namespace {
void ThrowIfNull(const void* p) {
    if (!p) throw std::bad_alloc();
}
}  // namespace

AbsoluteIdList DesktopIdList() {
    auto* empty = static_cast<PIDLIST_ABSOLUTE>(CoTaskMemAlloc(sizeof(USHORT)));
    ThrowIfNull(empty);
    empty->mkid.cb = 0;
    return AbsoluteIdList::Adopt(empty);
}

int IdListDepth(PCIDLIST_ABSOLUTE list) {
    int depth = 0;
    for (PCUIDLIST_RELATIVE p = list; p && !ILIsEmpty(p); p = ILNext(p)) ++depth;
    return depth;
}

AbsoluteIdList IdListParent(PCIDLIST_ABSOLUTE list, int levels) {
    auto parent = AbsoluteIdList::Clone(list);
    ThrowIfNull(parent.Get());
    // ILRemoveLastID works in place on the copy; the memory block stays the same.
    PIDLIST_ABSOLUTE p = parent.Release();
    for (int i = 0; i < levels && !ILIsEmpty(p); ++i) ILRemoveLastID(p);
    return AbsoluteIdList::Adopt(p);
}

AbsoluteIdList IdListAppend(PCIDLIST_ABSOLUTE folder, PCUIDLIST_RELATIVE item) {
    auto combined = AbsoluteIdList::Adopt(ILCombine(folder, item));
    ThrowIfNull(combined.Get());
    return combined;
}

ChildIdList IdListLast(PCIDLIST_ABSOLUTE list) {
    auto child = ChildIdList::Clone(ILFindLastID(list));
    ThrowIfNull(child.Get());
    return child;
}

ChildIdList AdoptChild(PIDLIST_RELATIVE list) {
    return ChildIdList::Adopt(reinterpret_cast<PITEMID_CHILD>(list));
}

bool SameIdList(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b) { return ILIsEqual(a, b) != FALSE; }

}  // namespace bw
