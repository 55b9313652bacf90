#include "shelllist/wine_verbs.h"

#include <shellapi.h>

#include "shelllist/com_ptr.h"
#include "shelllist/data_object.h"
#include "shelllist/file_operation.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_text.h"
#include "winbase/file_paths.h"

namespace bw {

namespace {

void CutToClipboard(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items) {
    auto data = MakeDragData(owner, folder, items, DROPEFFECT_MOVE);
    ThrowIfFailed(OleSetClipboard(data.Get()));
}

std::wstring DesktopDirectory() {
    wchar_t path[MAX_PATH] = {};
    const HRESULT hr = SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, path);
    if (FAILED(hr)) ThrowSystemError(hr);
    return path;
}

void SaveShortcut(const std::wstring& target, const std::wstring& link) {
    ComPtr<IShellLinkW> shortcut;
    ThrowIfFailed(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(shortcut.Put())));
    ThrowIfFailed(shortcut->SetPath(target.c_str()));
    auto file = shortcut.As<IPersistFile>();
    if (!file) ThrowSystemError(E_NOINTERFACE);
    ThrowIfFailed(file->Save(link.c_str(), TRUE));
}

// One shortcut per file-system item, in `place`; false when some item had no file to
// lead to (My Computer, the bin), which gets none.
bool MakeShortcuts(IShellFolder* folder, const std::vector<ChildIdList>& items,
                   const std::wstring& place) {
    bool all = true;
    for (const auto& item : items) {
        SFGAOF attributes = SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = item.Get();
        std::wstring target;
        if (SUCCEEDED(folder->GetAttributesOf(1, &child, &attributes)) &&
            (attributes & SFGAO_FILESYSTEM))
            target = DisplayNameOf(folder, child, SHGDN_FORPARSING);
        if (target.empty()) {
            all = false;
            continue;
        }
        // A folder may come with a trailing backslash (Wine's Documents), which would leave
        // the new shortcut without a name.
        if (target.size() > 3 && target.back() == L'\\') target.pop_back();
        wchar_t name[MAX_PATH] = {};
        BOOL mustCopy = FALSE;
        if (!SHGetNewLinkInfoW(target.c_str(), place.c_str(), name, &mustCopy, 0)) {
            const DWORD error = GetLastError();
            ThrowSystemError(HRESULT_FROM_WIN32(error ? error : ERROR_FILE_NOT_FOUND));
        }
        SaveShortcut(target, name);
    }
    return all;
}

// The paths of the items, when every one is a file or folder directly in `directory`;
// otherwise nothing. The bin's items name where they came from, and no such path may
// ever be handed to a delete.
std::vector<std::wstring> PathsIn(const std::wstring& directory, IShellFolder* folder,
                                  const std::vector<ChildIdList>& items) {
    if (directory.empty()) return {};
    std::vector<std::wstring> paths;
    for (const auto& item : items) {
        SFGAOF attributes = SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = item.Get();
        if (FAILED(folder->GetAttributesOf(1, &child, &attributes)) ||
            !(attributes & SFGAO_FILESYSTEM))
            return {};
        std::wstring path = DisplayNameOf(folder, child, SHGDN_FORPARSING);
        // Wine cuts a parsing name to fit MAX_PATH: one that fills it may name another
        // file, so it is refused rather than handed to any delete, Wine's own included.
        if (path.size() >= MAX_PATH - 1)
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
        // A name with a trailing backslash is a place of its own (Wine's Documents on the
        // Desktop), not an entry of this directory.
        if (path.back() == L'\\' || !SameDirectory(ParentDirectory(path), directory)) return {};
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace

bool RunWineVerb(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                 std::wstring_view verb, const std::wstring& directory) {
    if (SameVerb(verb, L"cut")) {
        CutToClipboard(owner, folder, items);
        return true;
    }
    if (SameVerb(verb, L"delete")) {
        // Wine's "delete" recycles through the same file operation but drops its result,
        // so a file the bin could not take stayed, with nothing said. Anything but entries
        // of the shown directory (the bin's own items) keeps its route.
        const std::vector<std::wstring> paths = PathsIn(directory, folder, items);
        if (paths.empty()) return false;
        RunFileOperation(owner, FO_DELETE, paths, {}, FOF_ALLOWUNDO);
        return true;
    }
    if (SameVerb(verb, L"link")) {
        const std::wstring place = directory.empty() ? DesktopDirectory() : directory;
        // Less than asked is told, after the shortcuts that could be made.
        if (!MakeShortcuts(folder, items, place))
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
        return true;
    }
    return false;
}

}  // namespace bw
