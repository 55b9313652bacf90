#pragma once
// A shell folder that passes every call to a real one and counts and times the calls the
// list makes per item, so the list's own code can be run on it to see where its time goes.
#include <windows.h>

#include <shlobj.h>

namespace bench {

struct CallCost {
    long long calls = 0;
    double ms = 0;
    double PerCallUs() const { return calls ? ms * 1000.0 / static_cast<double>(calls) : 0; }
};

struct FolderCosts {
    CallCost compareIds, displayName, parsingName, attributes, enumObjects, detailsOf;
    void Clear() { *this = FolderCosts{}; }
};

class CountingFolder final : public IShellFolder2 {
public:
    // Holds a reference to `inner` (which may lack IShellFolder2).
    explicit CountingFolder(IShellFolder* inner);
    FolderCosts costs;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IShellFolder
    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, PIDLIST_RELATIVE*,
                                  ULONG*) override;
    STDMETHODIMP EnumObjects(HWND, SHCONTF, IEnumIDList**) override;
    STDMETHODIMP BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override;
    STDMETHODIMP BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override;
    STDMETHODIMP CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override;
    STDMETHODIMP CreateViewObject(HWND, REFIID, void**) override;
    STDMETHODIMP GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF*) override;
    STDMETHODIMP GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT*, void**) override;
    STDMETHODIMP GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET*) override;
    STDMETHODIMP SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override;
    // IShellFolder2
    STDMETHODIMP GetDefaultSearchGUID(GUID*) override;
    STDMETHODIMP EnumSearches(IEnumExtraSearch**) override;
    STDMETHODIMP GetDefaultColumn(DWORD, ULONG*, ULONG*) override;
    STDMETHODIMP GetDefaultColumnState(UINT, SHCOLSTATEF*) override;
    STDMETHODIMP GetDetailsEx(PCUITEMID_CHILD, const SHCOLUMNID*, VARIANT*) override;
    STDMETHODIMP GetDetailsOf(PCUITEMID_CHILD, UINT, SHELLDETAILS*) override;
    STDMETHODIMP MapColumnToSCID(UINT, SHCOLUMNID*) override;

private:
    ~CountingFolder();
    LONG refs_ = 1;
    IShellFolder* inner_;
    IShellFolder2* inner2_ = nullptr;
};

}  // namespace bench
