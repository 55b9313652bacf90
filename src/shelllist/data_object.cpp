#include "shelllist/data_object.h"

#include <shellapi.h>

#include "shelllist/data_object_com.h"
#include "shelllist/shell_text.h"

namespace bw {

namespace {

bool IsTextFormat(const FORMATETC& format) {
    return (format.cfFormat == CF_UNICODETEXT || format.cfFormat == CF_TEXT) &&
           (format.tymed & TYMED_HGLOBAL) && format.dwAspect == DVASPECT_CONTENT &&
           format.lindex == -1;
}

HGLOBAL CopyToGlobal(const void* bytes, std::size_t size) {
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!global) return nullptr;
    if (void* target = GlobalLock(global)) {
        CopyMemory(target, bytes, size);
        GlobalUnlock(global);
        return global;
    }
    GlobalFree(global);
    return nullptr;
}

CLIPFORMAT PreferredEffectFormat() {
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT));
}

bool IsPreferredEffect(const FORMATETC& format) {
    return format.cfFormat == PreferredEffectFormat() && (format.tymed & TYMED_HGLOBAL) &&
           format.dwAspect == DVASPECT_CONTENT && format.lindex == -1;
}

// The shell's data object with the text formats beside its own, and the drop effect the
// data is meant for when one is given. Everything else, setting data included (drop
// targets leave their results there), goes to the shell's object.
class DragData : public ComObject<IDataObject> {
public:
    DragData(ComPtr<IDataObject> shell, std::wstring text, DWORD preferredEffect)
        : shell_(std::move(shell)), text_(std::move(text)), preferredEffect_(preferredEffect) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) return E_INVALIDARG;
        if (preferredEffect_ && IsPreferredEffect(*format)) {
            medium->hGlobal = CopyToGlobal(&preferredEffect_, sizeof preferredEffect_);
            if (!medium->hGlobal) return E_OUTOFMEMORY;
            medium->tymed = TYMED_HGLOBAL;
            medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        if (!IsTextFormat(*format)) return shell_->GetData(format, medium);
        HGLOBAL global = nullptr;
        if (format->cfFormat == CF_UNICODETEXT) {
            global = CopyToGlobal(text_.c_str(), (text_.size() + 1) * sizeof(wchar_t));
        } else {
            const int size =
                WideCharToMultiByte(CP_ACP, 0, text_.c_str(), -1, nullptr, 0, nullptr, nullptr);
            std::string narrow(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
            WideCharToMultiByte(CP_ACP, 0, text_.c_str(), -1, narrow.data(), size, nullptr,
                                nullptr);
            global = CopyToGlobal(narrow.data(), narrow.size());
        }
        if (!global) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = global;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override {
        if (format && IsTextFormat(*format)) return DATA_E_FORMATETC;
        return shell_->GetDataHere(format, medium);
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (format && IsTextFormat(*format)) return S_OK;
        if (format && preferredEffect_ && IsPreferredEffect(*format)) return S_OK;
        return shell_->QueryGetData(format);
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override {
        return shell_->GetCanonicalFormatEtc(in, out);
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        return shell_->SetData(format, medium, release);
    }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (direction != DATADIR_GET) return shell_->EnumFormatEtc(direction, out);
        std::vector<FORMATETC> formats;
        ComPtr<IEnumFORMATETC> shellFormats;
        if (SUCCEEDED(shell_->EnumFormatEtc(DATADIR_GET, shellFormats.Put())) && shellFormats) {
            FORMATETC format{};
            while (shellFormats->Next(1, &format, nullptr) == S_OK) {
                if (format.ptd) CoTaskMemFree(format.ptd);
                format.ptd = nullptr;
                if (!IsTextFormat(format) && !IsPreferredEffect(format)) formats.push_back(format);
            }
        }
        formats.push_back({CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        formats.push_back({CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        if (preferredEffect_)
            formats.push_back(
                {PreferredEffectFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    ComPtr<IDataObject> shell_;
    std::wstring text_;
    DWORD preferredEffect_;
};

}  // namespace

ComPtr<IDataObject> MakeDragData(HWND owner, IShellFolder* folder,
                                 const std::vector<ChildIdList>& items, DWORD preferredEffect) {
    std::vector<PCUITEMID_CHILD> children;
    std::vector<std::wstring> paths;
    for (const auto& item : items) {
        children.push_back(item.Get());
        std::wstring path = DisplayNameOf(folder, item.Get(), SHGDN_FORPARSING);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    ComPtr<IDataObject> shell;
    const HRESULT hr =
        folder->GetUIObjectOf(owner, static_cast<UINT>(children.size()), children.data(),
                              IID_IDataObject, nullptr, shell.PutVoid());
    if (FAILED(hr) || !shell) ThrowSystemError(FAILED(hr) ? hr : E_FAIL);
    return ComPtr<IDataObject>::Adopt(
        new DragData(std::move(shell), PathListText(paths), preferredEffect));
}

std::wstring PathListText(const std::vector<std::wstring>& paths) {
    std::wstring text;
    for (const auto& path : paths) {
        text += path;
        text += L"\r\n";
    }
    return text;
}

std::vector<std::wstring> DroppedFiles(IDataObject* data) {
    std::vector<std::wstring> files;
    if (!data) return files;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return files;
    if (medium.tymed == TYMED_HGLOBAL) {
        if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                const UINT length = DragQueryFileW(drop, i, nullptr, 0);
                std::wstring name(length + 1, L'\0');
                DragQueryFileW(drop, i, name.data(), length + 1);
                name.resize(length);
                if (!name.empty()) files.push_back(std::move(name));
            }
            GlobalUnlock(medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
    return files;
}

void SetPerformedEffect(IDataObject* data, DWORD effect) {
    if (!data) return;
    FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT)),
                     nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = CopyToGlobal(&effect, sizeof effect);
    if (!medium.hGlobal) return;
    if (FAILED(data->SetData(&format, &medium, TRUE))) GlobalFree(medium.hGlobal);
}

}  // namespace bw
