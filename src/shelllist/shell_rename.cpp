#include "shelllist/shell_rename.h"

#include <string>

#include "shelllist/id_list.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_text.h"
#include "winbase/file_paths.h"
#include "winbase/wine.h"

namespace bw {

namespace {

constexpr SHGDNF kFileName = SHGDN_INFOLDER | SHGDN_FORPARSING;

HRESULT MoveThroughShell(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item,
                         const wchar_t* name, SHGDNF flags, PITEMID_CHILD* renamed) {
    SetLastError(ERROR_SUCCESS);
    const HRESULT hr = folder->SetNameOf(owner, item, name, flags, renamed);
    const DWORD reason = GetLastError();
    if (hr == E_FAIL && reason != ERROR_SUCCESS) return HRESULT_FROM_WIN32(reason);
    return hr;
}

// The new file name when `name` (as typed for editing) differs from the item's own only in
// case; empty otherwise. A hidden extension stays as it is.
std::wstring CaseOnlyName(IShellFolder* folder, PCUITEMID_CHILD item, const wchar_t* name) {
    const std::wstring fileName = DisplayNameOf(folder, item, kFileName);
    const std::wstring editName = DisplayNameOf(folder, item, SHGDN_INFOLDER | SHGDN_FOREDITING);
    if (fileName.empty() || editName.empty() || editName == name ||
        _wcsicmp(editName.c_str(), name) != 0)
        return {};
    if (fileName.size() < editName.size() ||
        _wcsnicmp(fileName.c_str(), editName.c_str(), editName.size()) != 0)
        return {};
    return name + fileName.substr(editName.size());
}

HRESULT RenameCaseOnly(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item,
                       const std::wstring& newName, PITEMID_CHILD* renamed) {
    const std::wstring fileName = DisplayNameOf(folder, item, kFileName);
    const std::wstring path = DisplayNameOf(folder, item, SHGDN_FORPARSING);
    const std::wstring directory = path.substr(0, path.size() - fileName.size());
    std::wstring between;
    for (int n = 1; n < 1000 && between.empty(); ++n) {
        std::wstring tried = fileName + L"~" + std::to_wstring(n);
        if (!Exists(directory + tried)) between = std::move(tried);
    }
    if (between.empty()) return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

    PITEMID_CHILD step = nullptr;
    HRESULT hr = MoveThroughShell(owner, folder, item, between.c_str(), kFileName, &step);
    ChildIdList stepId = ChildIdList::Adopt(step);
    if (FAILED(hr)) return hr;
    // The id to rename further is the folder's own parse of the name in between.
    RelativeIdList parsed;
    if (FAILED(folder->ParseDisplayName(owner, nullptr, between.data(), nullptr, parsed.Put(),
                                        nullptr)) ||
        !parsed || !ILIsChild(parsed.Get()))
        return E_FAIL;
    ChildIdList middle = AdoptChild(parsed.Release());
    hr = MoveThroughShell(owner, folder, middle.Get(), newName.c_str(), kFileName, renamed);
    if (FAILED(hr)) {
        PITEMID_CHILD back = nullptr;
        MoveThroughShell(owner, folder, middle.Get(), fileName.c_str(), kFileName, &back);
        ChildIdList::Adopt(back);
    }
    return hr;
}

}  // namespace

HRESULT RenameItem(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item, const wchar_t* name,
                   SHGDNF flags, PITEMID_CHILD* renamed) {
    if (!RunningOnWine()) return folder->SetNameOf(owner, item, name, flags, renamed);
    const std::wstring caseOnly = CaseOnlyName(folder, item, name);
    if (!caseOnly.empty()) return RenameCaseOnly(owner, folder, item, caseOnly, renamed);
    return MoveThroughShell(owner, folder, item, name, flags, renamed);
}

}  // namespace bw
