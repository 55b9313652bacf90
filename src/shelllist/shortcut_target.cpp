#include "shelllist/shortcut_target.h"

#include "shelllist/folder_ref.h"

namespace bw {

ComPtr<IShellLinkW> LoadShortcut(const std::wstring& shortcutPath) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(link.Put()))))
        return {};
    auto file = link.As<IPersistFile>();
    if (!file || FAILED(file->Load(shortcutPath.c_str(), STGM_READ))) return {};
    return link;
}

std::wstring ShortcutTargetPath(const std::wstring& shortcutPath) {
    auto link = LoadShortcut(shortcutPath);
    wchar_t target[MAX_PATH] = {};
    if (!link || link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return {};
    return target;
}

std::optional<AbsoluteIdList> ShortcutDirectory(HWND owner, const std::wstring& shortcutPath) {
    auto link = LoadShortcut(shortcutPath);
    if (!link || link->Resolve(owner, 0) != S_OK) return {};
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
