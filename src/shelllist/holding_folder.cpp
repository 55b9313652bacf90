#include "shelllist/holding_folder.h"

#include <string>

#include "shelllist/folder_ref.h"
#include "shelllist/shell_text.h"

namespace bw {

namespace {

// The directory part of a full path ("C:\a\b.txt" gives "C:\a"), or empty.
std::wstring DirectoryOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash + 1 == path.size()) return {};
    return path.substr(0, slash);
}

}  // namespace

HoldingFolder FindHoldingFolder(IShellFolder* shown, PCIDLIST_ABSOLUTE shownId,
                                std::vector<ChildIdList> items) {
    HoldingFolder asShown{ComPtr<IShellFolder>::Share(shown), std::move(items)};
    if (!shownId || !ILIsEmpty(shownId) || asShown.items.empty()) return asShown;

    // Only a selection of file-system items from one directory can move to that directory.
    std::wstring directory;
    std::vector<std::wstring> names;
    for (const auto& item : asShown.items) {
        SFGAOF attributes = SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = item.Get();
        if (FAILED(shown->GetAttributesOf(1, &child, &attributes)) ||
            !(attributes & SFGAO_FILESYSTEM))
            return asShown;
        const std::wstring path = DisplayNameOf(shown, child, SHGDN_FORPARSING);
        const std::wstring itemDirectory = DirectoryOf(path);
        if (itemDirectory.empty()) return asShown;
        if (directory.empty())
            directory = itemDirectory;
        else if (_wcsicmp(directory.c_str(), itemDirectory.c_str()) != 0)
            return asShown;
        names.push_back(path.substr(itemDirectory.size() + 1));
    }

    auto directoryId = ParseShellPath(directory);
    if (!directoryId) return asShown;
    ComPtr<IShellFolder> holder;
    try {
        holder = BindFolder(directoryId->Get());
    } catch (...) {
        return asShown;
    }
    HoldingFolder result{holder, {}};
    for (auto& name : names) {
        RelativeIdList parsed;
        if (FAILED(holder->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, parsed.Put(),
                                            nullptr)) ||
            !parsed)
            return asShown;
        result.items.push_back(AdoptChild(parsed.Release()));
    }
    return result;
}

HoldingFolder FindDeletableItems(IShellFolder* shown, PCIDLIST_ABSOLUTE shownId,
                                 std::vector<ChildIdList> items) {
    if (!shownId || !ILIsEmpty(shownId) || items.empty())
        return FindHoldingFolder(shown, shownId, std::move(items));
    // A file of the desktop directory has a parsing name in it; the Desktop's own items
    // have none (My Computer, the bin) or one of their own place (Documents, with a
    // trailing backslash, so no directory part).
    const std::wstring desktop = FileSystemPath(shownId);
    std::vector<ChildIdList> files;
    for (auto& item : items) {
        SFGAOF attributes = SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = item.Get();
        if (desktop.empty() || FAILED(shown->GetAttributesOf(1, &child, &attributes)) ||
            !(attributes & SFGAO_FILESYSTEM))
            continue;
        const std::wstring directory = DirectoryOf(DisplayNameOf(shown, child, SHGDN_FORPARSING));
        if (!directory.empty() && _wcsicmp(directory.c_str(), desktop.c_str()) == 0)
            files.push_back(std::move(item));
    }
    if (files.empty()) return {ComPtr<IShellFolder>::Share(shown), {}};
    return FindHoldingFolder(shown, shownId, std::move(files));
}

}  // namespace bw
