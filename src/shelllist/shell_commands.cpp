#include "shelllist/shell_commands.h"

#include <shellapi.h>

#include "core/errors.h"
#include "shelllist/data_object.h"
#include "shelllist/file_operation.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_text.h"
#include "shelllist/wine_open.h"
#include "shelllist/wine_paste.h"
#include "winbase/wine.h"

namespace bw {

bool SameVerb(std::wstring_view a, std::wstring_view b) {
    return !a.empty() && a.size() == b.size() &&
           CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                          b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

ShellMenu::ShellMenu(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                     UINT extraFlags)
    : owner_(owner) {
    std::vector<PCUITEMID_CHILD> children;
    for (const auto& item : items) children.push_back(item.Get());
    const HRESULT hr =
        folder->GetUIObjectOf(owner, static_cast<UINT>(children.size()), children.data(),
                              IID_IContextMenu, nullptr, handler_.PutVoid());
    if (FAILED(hr) || !handler_) ThrowSystemError(FAILED(hr) ? hr : E_FAIL);
    Fill(extraFlags);
}

ShellMenu::ShellMenu(HWND owner, IShellFolder* folder, UINT extraFlags) : owner_(owner) {
    const HRESULT hr = folder->CreateViewObject(owner, IID_PPV_ARGS(handler_.Put()));
    if (FAILED(hr) || !handler_) ThrowSystemError(FAILED(hr) ? hr : E_FAIL);
    Fill(extraFlags);
}

void ShellMenu::Fill(UINT flags) {
    menu_ = CreatePopupMenu();
    if (!menu_) ThrowSystemError(HRESULT_FROM_WIN32(GetLastError()));
    const HRESULT hr =
        handler_->QueryContextMenu(menu_, 0, kFirstCommand, kLastCommand, CMF_EXPLORE | flags);
    if (FAILED(hr)) {
        DestroyMenu(menu_);
        menu_ = nullptr;
        ThrowSystemError(hr);
    }
}

ShellMenu::~ShellMenu() {
    if (menu_) DestroyMenu(menu_);
}

std::wstring ShellMenu::VerbOf(UINT id) const {
    if (id < kFirstCommand || id > kLastCommand) return {};
    const UINT_PTR offset = id - kFirstCommand;
    wchar_t wide[256] = {};
    if (SUCCEEDED(handler_->GetCommandString(offset, GCS_VERBW, nullptr,
                                             reinterpret_cast<char*>(wide), 256)) &&
        wide[0])
        return wide;
    char narrow[256] = {};
    if (SUCCEEDED(handler_->GetCommandString(offset, GCS_VERBA, nullptr, narrow, 256)) &&
        narrow[0]) {
        wchar_t converted[256] = {};
        MultiByteToWideChar(CP_ACP, 0, narrow, -1, converted, 256);
        return converted;
    }
    return {};
}

std::optional<UINT> ShellMenu::FindVerb(std::wstring_view verb) const {
    const int count = GetMenuItemCount(menu_);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{sizeof info};
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu_, static_cast<UINT>(i), TRUE, &info)) continue;
        if ((info.fType & MFT_SEPARATOR) || info.hSubMenu) continue;
        if (info.wID < kFirstCommand || info.wID > kLastCommand) continue;
        if (SameVerb(VerbOf(info.wID), verb)) return info.wID;
    }
    return std::nullopt;
}

std::optional<UINT> ShellMenu::DefaultCommand() const {
    const UINT id = GetMenuDefaultItem(menu_, FALSE, 0);
    if (id == static_cast<UINT>(-1) || id < kFirstCommand || id > kLastCommand) return std::nullopt;
    return id;
}

HRESULT ShellMenu::Invoke(UINT id, const POINT* at) const {
    CMINVOKECOMMANDINFOEX info{sizeof info};
    info.fMask = CMIC_MASK_UNICODE;
    info.hwnd = owner_;
    info.lpVerb = MAKEINTRESOURCEA(id - kFirstCommand);
    info.lpVerbW = MAKEINTRESOURCEW(id - kFirstCommand);
    info.nShow = SW_SHOWNORMAL;
    if (at) {
        info.fMask |= CMIC_MASK_PTINVOKE;
        info.ptInvoke = *at;
    }
    return handler_->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info));
}

bool InvokeVerb(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                std::wstring_view verb) {
    ShellMenu menu(owner, folder, items);
    const auto id = menu.FindVerb(verb);
    if (!id) return false;
    const HRESULT hr = menu.Invoke(*id);
    // A declined confirmation is the user's answer, not a failure. The shell of Windows
    // has shown its own box for a failure, so that one ends the caller silently; Wine's
    // shows none, so there the user gets the system's text.
    if (FAILED(hr) && hr != HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        if (!RunningOnWine()) throw Abort();
        ThrowSystemError(hr);
    }
    return true;
}

bool InvokeDefault(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items) {
    // Not CMF_DEFAULTONLY: Wine's menus come back empty with it.
    ShellMenu menu(owner, folder, items);
    const auto id = menu.DefaultCommand();
    if (!id) return false;
    if (RunningOnWine() && OpenWineFiles(owner, folder, items)) return true;
    menu.Invoke(*id);
    return true;
}

void InvokeOffset(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                  UINT offset) {
    ShellMenu menu(owner, folder, items);
    menu.Invoke(kFirstCommand + offset);
}

namespace {

bool Cancelled(HRESULT hr) { return hr == HRESULT_FROM_WIN32(ERROR_CANCELLED); }

}  // namespace

void PasteIntoFolder(HWND owner, PCIDLIST_ABSOLUTE folder, const std::wstring& directory) {
    if (RunningOnWine()) {
        PasteWineFileList(owner, directory);
        return;
    }
    std::optional<UINT> id;
    HRESULT hr = S_OK;
    if (!folder || ILIsEmpty(folder)) {
        auto desktop = DesktopFolder();
        ShellMenu menu(owner, desktop.Get(), 0u);
        if ((id = menu.FindVerb(L"paste"))) hr = menu.Invoke(*id);
    } else {
        ComPtr<IShellFolder> parent;
        PCUITEMID_CHILD child = nullptr;
        hr = SHBindToParent(folder, IID_PPV_ARGS(parent.Put()), &child);
        if (FAILED(hr)) ThrowSystemError(hr);
        std::vector<ChildIdList> items;
        items.push_back(ChildIdList::Clone(child));
        ShellMenu menu(owner, parent.Get(), items);
        if ((id = menu.FindVerb(L"paste"))) hr = menu.Invoke(*id);
    }
    if (FAILED(hr) && !Cancelled(hr)) ThrowSystemError(hr);
}

}  // namespace bw
