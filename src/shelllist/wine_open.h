#pragma once
// Opening files where Wine's menus do not: their default "Open" answers success for files
// and starts nothing (only folders are opened). Used only under Wine.
#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "shelllist/id_list.h"

namespace bw {

// Opens each file as the menu would open it on Windows: by its type's default command.
// False, with nothing started, when an item is a folder or no file-system file.
bool OpenWineFiles(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items);

}  // namespace bw
