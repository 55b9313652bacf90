#include "shelllist/wine_folder_bind.h"

#include <shlwapi.h>

#include "shelllist/folder_ref.h"
#include "shelllist/id_list.h"
#include "shelllist/wine_name_compare.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// CLSID_ShellFSFolder: the folder shell32 makes for a file-system folder.
constexpr CLSID kFileSystemFolder = {
    0xF3364BA0, 0x65B9, 0x11CE, {0xA9, 0xBA, 0x00, 0xAA, 0x00, 0x4A, 0xE8, 0x37}};

}  // namespace

ComPtr<IShellFolder> BindWineFileFolder(PCIDLIST_ABSOLUTE folder) {
    if (!RunningOnWine() || !folder || ILIsEmpty(folder)) return {};
    const ChildIdList last = IdListLast(folder);
    const WORD attributes = WineFolderFileAttributes(last.Get());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)))
        return {};
    const AbsoluteIdList parentId = IdListParent(folder, 1);
    if (!parentId) return {};
    ComPtr<IShellFolder> parent;
    try {
        parent = BindFolder(parentId.Get());
    } catch (...) {
        return {};  // the shell's own bind says why
    }
    if (!parent || !IsWineFileFolder(parent.Get())) return {};

    // The parent's path and the folder's name, as shell32 gives it to the new folder.
    PERSIST_FOLDER_TARGET_INFO target{};
    target.dwAttributes = static_cast<DWORD>(-1);
    target.csidl = -1;
    STRRET path{};
    if (FAILED(parent->GetDisplayNameOf(last.Get(), SHGDN_FORPARSING, &path)) ||
        FAILED(StrRetToBufW(&path, last.Get(), target.szTargetParsingName, MAX_PATH)))
        return {};
    ComPtr<IShellFolder> made;
    ComPtr<IPersistFolder3> persist;
    if (FAILED(CoCreateInstance(kFileSystemFolder, nullptr, CLSCTX_INPROC_SERVER, IID_IShellFolder,
                                made.PutVoid())) ||
        !made || FAILED(made->QueryInterface(IID_IPersistFolder3, persist.PutVoid())) || !persist ||
        FAILED(persist->InitializeEx(nullptr, folder, &target)))
        return {};
    return made;
}

}  // namespace bw
