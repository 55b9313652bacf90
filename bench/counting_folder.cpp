#include "counting_folder.h"

#include "bench_clock.h"

namespace bench {

namespace {

template <class F>
HRESULT Timed(CallCost& cost, F&& call) {
    const double start = NowMs();
    const HRESULT hr = call();
    cost.ms += NowMs() - start;
    ++cost.calls;
    return hr;
}

}  // namespace

CountingFolder::CountingFolder(IShellFolder* inner) : inner_(inner) {
    inner_->AddRef();
    inner_->QueryInterface(IID_PPV_ARGS(&inner2_));
}

CountingFolder::~CountingFolder() {
    if (inner2_) inner2_->Release();
    inner_->Release();
}

STDMETHODIMP CountingFolder::QueryInterface(REFIID iid, void** out) {
    if (iid == IID_IUnknown || iid == IID_IShellFolder || (iid == IID_IShellFolder2 && inner2_)) {
        *out = static_cast<IShellFolder2*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CountingFolder::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

STDMETHODIMP_(ULONG) CountingFolder::Release() {
    const LONG left = InterlockedDecrement(&refs_);
    if (!left) delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CountingFolder::ParseDisplayName(HWND w, IBindCtx* b, LPWSTR n, ULONG* e,
                                              PIDLIST_RELATIVE* p, ULONG* a) {
    return inner_->ParseDisplayName(w, b, n, e, p, a);
}
STDMETHODIMP CountingFolder::EnumObjects(HWND w, SHCONTF f, IEnumIDList** e) {
    return Timed(costs.enumObjects, [&] { return inner_->EnumObjects(w, f, e); });
}
STDMETHODIMP CountingFolder::BindToObject(PCUIDLIST_RELATIVE p, IBindCtx* b, REFIID i, void** o) {
    return inner_->BindToObject(p, b, i, o);
}
STDMETHODIMP CountingFolder::BindToStorage(PCUIDLIST_RELATIVE p, IBindCtx* b, REFIID i, void** o) {
    return inner_->BindToStorage(p, b, i, o);
}
STDMETHODIMP CountingFolder::CompareIDs(LPARAM l, PCUIDLIST_RELATIVE a, PCUIDLIST_RELATIVE b) {
    return Timed(costs.compareIds, [&] { return inner_->CompareIDs(l, a, b); });
}
STDMETHODIMP CountingFolder::CreateViewObject(HWND w, REFIID i, void** o) {
    return inner_->CreateViewObject(w, i, o);
}
STDMETHODIMP CountingFolder::GetAttributesOf(UINT n, PCUITEMID_CHILD_ARRAY a, SFGAOF* f) {
    return Timed(costs.attributes, [&] { return inner_->GetAttributesOf(n, a, f); });
}
STDMETHODIMP CountingFolder::GetUIObjectOf(HWND w, UINT n, PCUITEMID_CHILD_ARRAY a, REFIID i,
                                           UINT* r, void** o) {
    return inner_->GetUIObjectOf(w, n, a, i, r, o);
}
STDMETHODIMP CountingFolder::GetDisplayNameOf(PCUITEMID_CHILD p, SHGDNF f, STRRET* s) {
    CallCost& cost = (f & SHGDN_FORPARSING) ? costs.parsingName : costs.displayName;
    return Timed(cost, [&] { return inner_->GetDisplayNameOf(p, f, s); });
}
STDMETHODIMP CountingFolder::SetNameOf(HWND w, PCUITEMID_CHILD p, LPCWSTR n, SHGDNF f,
                                       PITEMID_CHILD* o) {
    return inner_->SetNameOf(w, p, n, f, o);
}
STDMETHODIMP CountingFolder::GetDefaultSearchGUID(GUID* g) {
    return inner2_->GetDefaultSearchGUID(g);
}
STDMETHODIMP CountingFolder::EnumSearches(IEnumExtraSearch** e) { return inner2_->EnumSearches(e); }
STDMETHODIMP CountingFolder::GetDefaultColumn(DWORD r, ULONG* s, ULONG* d) {
    return inner2_->GetDefaultColumn(r, s, d);
}
STDMETHODIMP CountingFolder::GetDefaultColumnState(UINT c, SHCOLSTATEF* f) {
    return inner2_->GetDefaultColumnState(c, f);
}
STDMETHODIMP CountingFolder::GetDetailsEx(PCUITEMID_CHILD p, const SHCOLUMNID* c, VARIANT* v) {
    return inner2_->GetDetailsEx(p, c, v);
}
STDMETHODIMP CountingFolder::GetDetailsOf(PCUITEMID_CHILD p, UINT c, SHELLDETAILS* d) {
    return Timed(costs.detailsOf, [&] { return inner2_->GetDetailsOf(p, c, d); });
}
STDMETHODIMP CountingFolder::MapColumnToSCID(UINT c, SHCOLUMNID* s) {
    return inner2_->MapColumnToSCID(c, s);
}

}  // namespace bench
