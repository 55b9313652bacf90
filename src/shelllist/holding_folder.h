#pragma once
// The folder that really holds items shown in another: where the shell's commands on them
// must run (Wine's Desktop answers the commands on the desktop directory's files with
// success and does nothing).
#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bw {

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
