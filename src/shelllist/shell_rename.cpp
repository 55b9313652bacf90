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

// Whether the directory holds an entry of exactly that name (in any case).
bool NameTaken(const std::wstring& directory, const std::wstring& name) {
    if (directory.empty() || name.find_first_not_of(L". ") == std::wstring::npos) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(JoinPath(directory, name).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return _wcsicmp(found.cFileName, name.c_str()) == 0;
}

// Wine's rename shows no box when it fails, where Windows' shows one: the user gets the
// system's text for the error. Wine answers a character no file name may hold with
// "cancelled" (as if a box had been shown and closed), and a name already taken with a
// bare E_FAIL.
[[noreturn]] void ThrowWineRenameError(HRESULT hr, const std::wstring& directory,
                                       const wchar_t* name) {
    if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        ThrowSystemError(HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
    if (hr == E_FAIL && NameTaken(directory, name))
        ThrowSystemError(HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    ThrowSystemError(hr);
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

RenameResult RenameShownItem(HWND owner, IShellFolder* shown, const HoldingFolder& target,
                             const wchar_t* name) {
    IShellFolder* holder = target.folder.Get();
    PCUITEMID_CHILD item = target.items.front().Get();
    // Wine 8's rename builds the new path in a MAX_PATH buffer and renames to whatever fits
    // (a name cut short, never the one typed), where Windows refuses with its box.
    std::wstring directory;
    if (RunningOnWine()) {
        directory = ParentDirectory(DisplayNameOf(holder, item, SHGDN_FORPARSING));
        if (!directory.empty() && JoinPath(directory, name).size() >= MAX_PATH)
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
    }
    // The shell's own rename (the "rename" verb only starts an edit like this one, and
    // fails under Wine): on failure it reports, and the item keeps its old name.
    PITEMID_CHILD renamed = nullptr;
    const HRESULT hr =
        RenameItem(owner, holder, item, name, SHGDN_INFOLDER | SHGDN_FOREDITING, &renamed);
    ChildIdList newId = ChildIdList::Adopt(renamed);
    if (FAILED(hr) && RunningOnWine()) ThrowWineRenameError(hr, directory, name);
    if (FAILED(hr)) return {};
    if (newId && holder == shown) return {true, std::move(newId)};
    // Renamed through the folder that holds the file: find it again in the one shown.
    std::wstring newName =
        newId ? DisplayNameOf(holder, newId.Get(), SHGDN_INFOLDER | SHGDN_FORPARSING) : name;
    RelativeIdList parsed;
    if (FAILED(shown->ParseDisplayName(nullptr, nullptr, newName.data(), nullptr, parsed.Put(),
                                       nullptr)) ||
        !parsed || !ILIsChild(parsed.Get()))
        return {true, {}};
    return {true, AdoptChild(parsed.Release())};
}

}  // namespace bw
