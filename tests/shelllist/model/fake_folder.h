#pragma once
// A shell folder held in memory: its items, their attributes and names, and the folder's
// own name order, so that the list's model (listing, filtering, the refresh merge, the
// sorts) can be tested in milliseconds and without the shell's timing. Faults can be
// switched on to see how the model takes them.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace bwtest {

class FakeFolder final : public IShellFolder {
public:
    struct Item {
        std::wstring name;
        SFGAOF attributes = SFGAO_FILESYSTEM;
        unsigned serial = 0;  // part of the identifier: a new serial is a new identifier
    };

    FakeFolder() = default;
    // Adds an item (a folder when `folder`); returns its serial.
    unsigned Add(const std::wstring& name, bool folder = false, SFGAOF extra = 0);
    void Remove(const std::wstring& name);
    // The same name with a new identifier, as a file written anew from outside.
    void Renew(const std::wstring& name);
    void Rename(const std::wstring& from, const std::wstring& to);
    std::vector<Item>& Items() { return items_; }

    // Faults: EnumObjects fails with this code (S_FALSE: succeeds with no enumerator);
    // the enumeration ends with this code after `endAfter` items.
    HRESULT enumStart = S_OK;
    HRESULT enumEnd = S_OK;
    std::size_t endAfter = 0;
    // Calls the model made.
    long compareCalls = 0, nameCalls = 0;

    // The name an identifier of this folder carries.
    static std::wstring NameOf(PCUIDLIST_RELATIVE id);

    // IUnknown: the folder lives on the test's stack; references are not counted.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // IShellFolder
    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR name, ULONG* eaten, PIDLIST_RELATIVE* id,
                                  ULONG* attributes) override;
    STDMETHODIMP EnumObjects(HWND, SHCONTF flags, IEnumIDList** out) override;
    STDMETHODIMP BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** out) override;
    STDMETHODIMP BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** out) override;
    STDMETHODIMP CompareIDs(LPARAM column, PCUIDLIST_RELATIVE a, PCUIDLIST_RELATIVE b) override;
    STDMETHODIMP CreateViewObject(HWND, REFIID, void** out) override;
    STDMETHODIMP GetAttributesOf(UINT count, PCUITEMID_CHILD_ARRAY ids, SFGAOF* inOut) override;
    STDMETHODIMP GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT*,
                               void** out) override;
    STDMETHODIMP GetDisplayNameOf(PCUITEMID_CHILD id, SHGDNF flags, STRRET* name) override;
    STDMETHODIMP SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override;

private:
    std::vector<Item> items_;
    unsigned nextSerial_ = 1;
};

// An identifier list for an item of a FakeFolder (CoTaskMemAlloc'd; the caller frees it).
PITEMID_CHILD MakeFakeId(const FakeFolder::Item& item);

}  // namespace bwtest
