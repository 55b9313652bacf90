#include "shelllist/folder_ref.h"

#include <shlwapi.h>

#include "shelllist/shell_text.h"
#include "shelllist/wine_folder_bind.h"

namespace bw {

ComPtr<IShellFolder> DesktopFolder() {
    ComPtr<IShellFolder> desktop;
    ThrowIfFailed(SHGetDesktopFolder(desktop.Put()));
    return desktop;
}

ComPtr<IShellFolder> BindFolder(PCIDLIST_ABSOLUTE folder) {
    auto desktop = DesktopFolder();
    if (!folder || ILIsEmpty(folder)) return desktop;
    if (auto made = BindWineFileFolder(folder)) return made;
    ComPtr<IShellFolder> bound;
    const HRESULT hr = desktop->BindToObject(folder, nullptr, IID_PPV_ARGS(bound.Put()));
    if (FAILED(hr)) ThrowSystemError(hr);
    if (!bound) ThrowSystemError(E_FAIL);
    return bound;
}

std::optional<AbsoluteIdList> SpecialFolderIdList(int csidl) {
    AbsoluteIdList list;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, list.Put())) || !list) return {};
    return list;
}

bool IsRecycleBin(PCIDLIST_ABSOLUTE id) {
    const auto bin = SpecialFolderIdList(CSIDL_BITBUCKET);
    return bin && id && SameIdList(bin->Get(), id);
}

std::optional<AbsoluteIdList> ParseShellPath(std::wstring_view path) {
    auto desktop = DesktopFolder();
    std::wstring text(path);
    RelativeIdList parsed;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, parsed.Put(),
                                         nullptr)) ||
        !parsed)
        return {};
    // The Desktop's parse is relative to the Desktop, which makes it absolute.
    return AbsoluteIdList::Adopt(reinterpret_cast<PIDLIST_ABSOLUTE>(parsed.Release()));
}

std::wstring FileSystemPath(PCIDLIST_ABSOLUTE folder) {
    wchar_t path[MAX_PATH] = {};
    if (!folder || !SHGetPathFromIDListW(folder, path)) return {};
    // Windows fails for a path longer than the buffer; Wine 8 succeeds with the path cut
    // to fit (its parsing names too), which names another directory or none. A path that
    // fills the buffer counts only if it leads back to this same folder.
    if (wcslen(path) < MAX_PATH - 1 || ILIsEmpty(folder)) return path;
    const auto parsed = ParseShellPath(path);
    if (!parsed || !SameIdList(parsed->Get(), folder)) return {};
    return path;
}

}  // namespace bw
