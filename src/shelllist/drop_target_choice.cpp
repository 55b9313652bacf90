#include "shelllist/drop_target_choice.h"

#include <shlwapi.h>

#include <optional>

#include "core/errors.h"
#include "shelllist/folder_ref.h"
#include "shelllist/recycle_bin_bridge.h"
#include "shelllist/shell_text.h"
#include "shelllist/shortcut_target.h"
#include "winbase/wine.h"

namespace bw {

namespace {

bool HasExtension(const std::wstring& path, std::initializer_list<const wchar_t*> extensions) {
    const wchar_t* extension = PathFindExtensionW(path.c_str());
    for (const wchar_t* wanted : extensions)
        if (_wcsicmp(extension, wanted) == 0) return true;
    return false;
}

bool IsProgram(const std::wstring& path) {
    return HasExtension(path, {L".exe", L".com", L".bat", L".cmd"});
}

// Under Wine: the site the list itself gives a file-system path, or none.
std::unique_ptr<DropSite> WineSiteForPath(HWND owner, const std::wstring& path, bool followLink) {
    if (path.empty() || PathIsRelativeW(path.c_str())) return nullptr;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return nullptr;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileOperationDropSite(owner, path);
    if (IsProgram(path)) return ProgramDropSite(owner, path);
    if (followLink && HasExtension(path, {L".lnk"}))
        return WineSiteForPath(owner, ShortcutTargetPath(path), false);
    return nullptr;
}

ComPtr<IDropTarget> ItemDropTarget(HWND owner, IShellFolder* holder, PCUITEMID_CHILD child) {
    ComPtr<IDropTarget> target;
    if (FAILED(holder->GetUIObjectOf(owner, 1, &child, IID_IDropTarget, nullptr, target.PutVoid())))
        target.Reset();
    return target;
}

}  // namespace

std::unique_ptr<DropSite> DropSiteForItem(HWND owner, IShellFolder* holder, PCUITEMID_CHILD child,
                                          PCIDLIST_ABSOLUTE item) {
    if (!holder || !child) return nullptr;
    auto target = ItemDropTarget(owner, holder, child);
    if (IsRecycleBin(item)) return target ? ShellDropSite(target) : RecycleDropSite(owner);
    if (RunningOnWine()) {
        SFGAOF attributes = SFGAO_FILESYSTEM;
        if (SUCCEEDED(holder->GetAttributesOf(1, &child, &attributes)) &&
            (attributes & SFGAO_FILESYSTEM))
            return WineSiteForPath(owner, DisplayNameOf(holder, child, SHGDN_FORPARSING), true);
    }
    return target ? ShellDropSite(target) : nullptr;
}

std::unique_ptr<DropSite> DropSiteForFolder(HWND owner, IShellFolder* folder,
                                            PCIDLIST_ABSOLUTE id) {
    if (!folder) return nullptr;
    ComPtr<IDropTarget> target;
    if (FAILED(folder->CreateViewObject(owner, IID_PPV_ARGS(target.Put())))) target.Reset();
    if (IsRecycleBin(id)) return target ? ShellDropSite(target) : RecycleDropSite(owner);
    if (RunningOnWine()) {
        const std::wstring path = FileSystemPath(id);
        const DWORD attributes =
            path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return FileOperationDropSite(owner, path);
    }
    if (!target && id && !ILIsEmpty(id)) {
        // The folder as an item of its parent.
        ComPtr<IShellFolder> parent;
        PCUITEMID_CHILD child = nullptr;
        if (SUCCEEDED(SHBindToParent(id, IID_PPV_ARGS(parent.Put()), &child)))
            target = ItemDropTarget(owner, parent.Get(), child);
    } else if (!target) {
        // The Desktop's files live in the desktop directory.
        if (auto directory = SpecialFolderIdList(CSIDL_DESKTOPDIRECTORY)) {
            try {
                auto bound = BindFolder(directory->Get());
                if (FAILED(bound->CreateViewObject(owner, IID_PPV_ARGS(target.Put()))))
                    target.Reset();
            } catch (const Error&) {
            }
        }
    }
    return target ? ShellDropSite(target) : nullptr;
}

std::unique_ptr<DropSite> DropSiteForPath(HWND owner, const std::wstring& path) {
    auto id = ParseShellPath(path);
    if (!id) return nullptr;
    ComPtr<IShellFolder> parent;
    PCUITEMID_CHILD child = nullptr;
    if (FAILED(SHBindToParent(id->Get(), IID_PPV_ARGS(parent.Put()), &child))) return nullptr;
    return DropSiteForItem(owner, parent.Get(), child, id->Get());
}

}  // namespace bw
