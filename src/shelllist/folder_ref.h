#pragma once
// Binding folders of the shell namespace, special folders and file-system paths.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bw {

ComPtr<IShellFolder> DesktopFolder();
// The folder object of an absolute list (the Desktop itself for the empty list). Raises
// bw::Error with the system's text when the shell refuses.
ComPtr<IShellFolder> BindFolder(PCIDLIST_ABSOLUTE folder);
// Where a special folder is on this machine; nothing when the shell does not know it.
std::optional<AbsoluteIdList> SpecialFolderIdList(int csidl);
// True when the list is the Recycle Bin's (CSIDL_BITBUCKET); false for none.
bool IsRecycleBin(PCIDLIST_ABSOLUTE id);
// The Desktop's parse of a path; nothing when it does not parse.
std::optional<AbsoluteIdList> ParseShellPath(std::wstring_view path);
// The file-system path of a folder, or empty when it has none (a path longer than MAX_PATH
// counts as none, as on Windows). For the Desktop the shell gives the user's desktop
// directory.
std::wstring FileSystemPath(PCIDLIST_ABSOLUTE folder);

// The folder that really holds some items, and their ids there. Shell commands must run
// through it: the Desktop merges the desktop directory into its own items, and Wine's
// Desktop answers the item menus of those files with success while doing nothing.
struct HoldingFolder {
    ComPtr<IShellFolder> folder;
    std::vector<ChildIdList> items;
};
HoldingFolder FindHoldingFolder(IShellFolder* shown, PCIDLIST_ABSOLUTE shownId,
                                std::vector<ChildIdList> items);
// The items a delete can take, in the folder that holds them. At the Desktop these are the
// files and folders of the desktop directory; the Desktop's own items (My Computer, the
// bin, Documents) are left out, and none may be left. Elsewhere all of them, as
// FindHoldingFolder gives them.
HoldingFolder FindDeletableItems(IShellFolder* shown, PCIDLIST_ABSOLUTE shownId,
                                 std::vector<ChildIdList> items);

}  // namespace bw
