#pragma once
// The Recycle Bin's items listed faster under Wine on Linux.
//
// Wine 8's bin lists the trash's files folder and, for every entry, opens, reads and
// closes its .trashinfo record through Wine's server: about 0.2 ms an item, nine tenths
// of the time Open Bin takes with thousands of items. Here the same items are made the
// way Wine's bin makes them, byte for byte and in the same order, with each record read
// from the host's kernel; a record that cannot be read that way is read the way Wine
// reads it. Everywhere else (Windows, another host, any other folder) the folder's own
// enumeration is kept.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <vector>

#include "shelllist/id_list.h"

namespace bw::shell {

// The bin's items when `folder` is Wine's Recycle Bin and its trash can be read this
// way; absent otherwise, and the caller enumerates the folder.
std::optional<std::vector<ChildIdList>> ListWineBin(IShellFolder* folder);

}  // namespace bw::shell
