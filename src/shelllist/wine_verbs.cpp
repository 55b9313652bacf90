#include "shelllist/wine_verbs.h"

#include <shellapi.h>

#include "shelllist/com_ptr.h"
#include "shelllist/data_object.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_text.h"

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

// One shortcut per file-system item, in `place`; the shortcut files made.
std::vector<std::wstring> MakeShortcuts(IShellFolder* folder, const std::vector<ChildIdList>& items,
                                        const std::wstring& place) {
    std::vector<std::wstring> made;
    for (const auto& item : items) {
        SFGAOF attributes = SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = item.Get();
        if (FAILED(folder->GetAttributesOf(1, &child, &attributes)) ||
            !(attributes & SFGAO_FILESYSTEM))
            continue;
        const std::wstring target = DisplayNameOf(folder, child, SHGDN_FORPARSING);
        if (target.empty()) continue;
        wchar_t name[MAX_PATH] = {};
        BOOL mustCopy = FALSE;
        if (!SHGetNewLinkInfoW(target.c_str(), place.c_str(), name, &mustCopy, 0)) {
            const DWORD error = GetLastError();
            ThrowSystemError(HRESULT_FROM_WIN32(error ? error : ERROR_FILE_NOT_FOUND));
        }
        SaveShortcut(target, name);
        made.push_back(name);
    }
    return made;
}

}  // namespace

bool RunWineVerb(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                 std::wstring_view verb, const std::wstring& directory) {
    if (SameVerb(verb, L"cut")) {
        CutToClipboard(owner, folder, items);
        return true;
    }
    if (SameVerb(verb, L"link")) {
        const std::wstring place = directory.empty() ? DesktopDirectory() : directory;
        // Items that have no file to lead to (My Computer, the bin) get no shortcut here.
        if (MakeShortcuts(folder, items, place).empty())
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
        return true;
    }
    return false;
}

}  // namespace bw
