#pragma once
// A shell folder by its path and the items it lists, as the tests that read identifiers
// directly walk them.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bwtest {

// The folder at `path` (a file-system path or any name the Desktop parses); the Desktop
// itself for an empty path.
bw::ComPtr<IShellFolder> BindShellFolder(const std::wstring& path);
// The special folder (CSIDL_...) as the Desktop binds it.
bw::ComPtr<IShellFolder> BindSpecialFolder(int csidl);

// Every item the folder lists, folders and files, hidden ones included, in its order.
std::vector<bw::ChildIdList> ListedItems(IShellFolder* folder);

}  // namespace bwtest
