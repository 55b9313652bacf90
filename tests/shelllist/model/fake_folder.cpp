/*
 * Answers IShellFolder calls from a plain vector of items. MakeFakeId packs an item into an
 * identifier, and CompareIDs, GetAttributesOf and GetDisplayNameOf read only those bytes back,
 * without searching the vector. Identifiers therefore keep answering with the values they were
 * made with after Remove, Renew or Rename. EnumObjects hands a copy of the items to a FakeEnum,
 * which makes the identifiers one by one and can break off with a chosen failure. Tests set the
 * fault fields before listing and read the call counters afterwards.
 */
#include "fake_folder.h"

#include <algorithm>
#include <cstring>

namespace bwtest {

namespace {

// An identifier: the size, the serial, the attributes, then the name's characters and a
// NUL. Like a file-system folder's, it carries what the folder answers about the item, so
// an identifier of an item since written anew still names it.
constexpr std::size_t kSerialAt = sizeof(USHORT);
constexpr std::size_t kAttributesAt = kSerialAt + sizeof(unsigned);
// With a 2-byte USHORT and 4-byte unsigned and SFGAOF, the serial sits at 2, the attributes at 6
// and the name at 10. The fields after the size are not all aligned, so they are copied with
// memcpy and not read through typed pointers.
constexpr std::size_t kNameAt = kAttributesAt + sizeof(SFGAOF);

SFGAOF AttributesOf(PCUIDLIST_RELATIVE id) {
    SFGAOF attributes = 0;
    std::memcpy(&attributes, reinterpret_cast<const BYTE*>(id) + kAttributesAt, sizeof attributes);
    return attributes;
}

// Walks its own copy of the items, so changes to the folder during an enumeration don't show in
// it. The count starts at 1, which is the caller's reference; the last Release deletes the object.
class FakeEnum final : public IEnumIDList {
public:
    FakeEnum(std::vector<FakeFolder::Item> items, HRESULT end, std::size_t endAfter)
        : items_(std::move(items)), end_(end), endAfter_(endAfter) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IEnumIDList) {
            *out = static_cast<IEnumIDList*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }
    STDMETHODIMP Next(ULONG count, PITEMID_CHILD* out, ULONG* fetched) override {
        ULONG n = 0;
        // endAfter_ counts only when end_ is a failure; otherwise the whole vector is listed.
        const std::size_t stop = FAILED(end_) ? std::min(endAfter_, items_.size()) : items_.size();
        while (n < count && at_ < stop) out[n++] = MakeFakeId(items_[at_++]);
        if (fetched) *fetched = n;
        // The failure comes with the call that reaches the stop, together with its items. With
        // five items and endAfter_ 3, Next(2) gives two and S_OK, then Next(2) gives one, sets
        // fetched to 1 and returns end_. Callers must take the fetched items before acting on the
        // result.
        if (at_ >= stop && FAILED(end_)) return end_;
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        at_ = std::min<std::size_t>(items_.size(), at_ + count);
        return S_OK;
    }
    STDMETHODIMP Reset() override {
        at_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumIDList**) override { return E_NOTIMPL; }

private:
    std::vector<FakeFolder::Item> items_;
    HRESULT end_;
    std::size_t endAfter_;
    std::size_t at_ = 0;
    ULONG refs_ = 1;
};

}  // namespace

PITEMID_CHILD MakeFakeId(const FakeFolder::Item& item) {
    // The size counts its own field and the name's NUL but not the list's terminator, which gets
    // two more bytes in the allocation. For "a.txt" that is 10 + 6 * 2 = 22, with 24 allocated.
    const std::size_t size = kNameAt + (item.name.size() + 1) * sizeof(wchar_t);
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(size + sizeof(USHORT)));
    const USHORT cb = static_cast<USHORT>(size);
    std::memcpy(bytes, &cb, sizeof cb);
    std::memcpy(bytes + kSerialAt, &item.serial, sizeof item.serial);
    std::memcpy(bytes + kAttributesAt, &item.attributes, sizeof item.attributes);
    std::memcpy(bytes + kNameAt, item.name.c_str(), (item.name.size() + 1) * sizeof(wchar_t));
    std::memset(bytes + size, 0, sizeof(USHORT));  // the list's terminator
    return reinterpret_cast<PITEMID_CHILD>(bytes);
}

std::wstring FakeFolder::NameOf(PCUIDLIST_RELATIVE id) {
    const auto* bytes = reinterpret_cast<const BYTE*>(id);
    USHORT cb = 0;
    std::memcpy(&cb, bytes, sizeof cb);
    std::wstring name;
    // Stops at the NUL or at the identifier's stated size, whichever comes first.
    for (std::size_t at = kNameAt; at + sizeof(wchar_t) <= cb; at += sizeof(wchar_t)) {
        wchar_t c;
        std::memcpy(&c, bytes + at, sizeof c);
        if (!c) break;
        name += c;
    }
    return name;
}

unsigned FakeFolder::Add(const std::wstring& name, bool folder, SFGAOF extra) {
    Item item;
    item.name = name;
    // `extra` can only add to these bits; a test that needs one cleared writes the attributes
    // through Items().
    item.attributes = SFGAO_FILESYSTEM | SFGAO_CANRENAME | extra;
    if (folder) item.attributes |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    item.serial = nextSerial_++;
    items_.push_back(item);
    return item.serial;
}

void FakeFolder::Remove(const std::wstring& name) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const Item& item) { return item.name == name; }),
                 items_.end());
}

void FakeFolder::Renew(const std::wstring& name) {
    // Only the serial changes, which is enough to make the identifier's bytes differ while the
    // name and the place in the vector stay.
    for (Item& item : items_)
        if (item.name == name) item.serial = nextSerial_++;
}

void FakeFolder::Rename(const std::wstring& from, const std::wstring& to) {
    for (Item& item : items_)
        if (item.name == from) {
            item.name = to;
            item.serial = nextSerial_++;
        }
}

STDMETHODIMP FakeFolder::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IShellFolder) {
        *out = static_cast<IShellFolder*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP FakeFolder::ParseDisplayName(HWND, IBindCtx*, LPWSTR name, ULONG* eaten,
                                          PIDLIST_RELATIVE* id, ULONG* attributes) {
    *id = nullptr;
    for (const Item& item : items_)
        if (_wcsicmp(item.name.c_str(), name) == 0) {
            *id = reinterpret_cast<PIDLIST_RELATIVE>(MakeFakeId(item));
            if (eaten) *eaten = static_cast<ULONG>(wcslen(name));
            // In and out: the caller's requested bits are narrowed to those the item has.
            if (attributes) *attributes &= item.attributes;
            return S_OK;
        }
    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

STDMETHODIMP FakeFolder::EnumObjects(HWND, SHCONTF, IEnumIDList** out) {
    *out = nullptr;
    // S_FALSE also leaves here, a success code with a null enumerator, so callers can't rely on
    // SUCCEEDED alone.
    if (enumStart != S_OK) return enumStart;
    *out = new FakeEnum(items_, enumEnd, endAfter);
    return S_OK;
}

STDMETHODIMP FakeFolder::BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP FakeFolder::BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

// Folders before files, then the names as the user's locale orders them, case aside.
STDMETHODIMP FakeFolder::CompareIDs(LPARAM column, PCUIDLIST_RELATIVE a, PCUIDLIST_RELATIVE b) {
    ++compareCalls;
    // Column 0 is the only one; the flag bits above the column mask are ignored.
    if ((column & SHCIDS_COLUMNMASK) != 0) return E_INVALIDARG;
    if (!a || !b) return E_INVALIDARG;
    const bool aFolder = (AttributesOf(a) & SFGAO_FOLDER) != 0;
    const bool bFolder = (AttributesOf(b) & SFGAO_FOLDER) != 0;
    short order = 0;
    if (aFolder != bFolder) {
        order = aFolder ? -1 : 1;
    } else {
        // CompareStringW gives 1, 2 or 3, so taking away CSTR_EQUAL (2) leaves -1, 0 or 1. Names
        // that differ only in case compare equal.
        order = static_cast<short>(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                                                  NameOf(a).c_str(), -1, NameOf(b).c_str(), -1) -
                                   CSTR_EQUAL);
    }
    // The order travels in the low 16 bits of a success code: -1 becomes 0xFFFF, which callers
    // turn back with static_cast<short>(HRESULT_CODE(...)).
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, static_cast<USHORT>(order));
}

STDMETHODIMP FakeFolder::CreateViewObject(HWND, REFIID, void** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP FakeFolder::GetAttributesOf(UINT count, PCUITEMID_CHILD_ARRAY ids, SFGAOF* inOut) {
    // Starts with every bit set, so each item can only take bits away and an empty array leaves
    // *inOut as it was. A null identifier returns before *inOut is touched.
    SFGAOF common = ~SFGAOF{0};
    for (UINT i = 0; i < count; ++i) {
        if (!ids[i]) return E_INVALIDARG;
        common &= AttributesOf(ids[i]);
    }
    *inOut &= common;
    return S_OK;
}

STDMETHODIMP FakeFolder::GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT*,
                                       void** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP FakeFolder::GetDisplayNameOf(PCUITEMID_CHILD id, SHGDNF, STRRET* name) {
    ++nameCalls;
    if (!id) return E_INVALIDARG;
    const std::wstring text = NameOf(id);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    name->uType = STRRET_WSTR;
    // The string is the caller's to free with CoTaskMemFree, as STRRET_WSTR requires.
    name->pOleStr = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    std::memcpy(name->pOleStr, text.c_str(), bytes);
    return S_OK;
}

STDMETHODIMP FakeFolder::SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD* out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

}  // namespace bwtest
