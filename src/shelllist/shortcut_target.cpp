#include "shelllist/shortcut_target.h"

#include <shlobj.h>

#include "shelllist/com_ptr.h"
#include "shelllist/folder_ref.h"

namespace bw {

std::optional<AbsoluteIdList> ShortcutDirectory(HWND owner, const std::wstring& shortcutPath) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(link.Put()))))
        return {};
    auto file = link.As<IPersistFile>();
    if (!file || FAILED(file->Load(shortcutPath.c_str(), STGM_READ))) return {};
    if (link->Resolve(owner, 0) != S_OK) return {};
    AbsoluteIdList target;
    if (FAILED(link->GetIDList(target.Put())) || !target) return {};
    const std::wstring path = FileSystemPath(target.Get());
    if (path.empty()) return {};
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    // The shortcut's own list is not always one the Desktop can bind (Wine's is not): the
    // Desktop's parse of the path it names is.
    return ParseShellPath(path);
}

}  // namespace bw
