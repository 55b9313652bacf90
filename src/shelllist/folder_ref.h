#pragma once
// Binding folders of the shell namespace, special folders and file-system paths.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace bw
