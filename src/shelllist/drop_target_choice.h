#pragma once
// Which drop site an item, a folder's own space or a path has.
//
// Mostly that is the shell's own drop target. Wine 8 has two gaps, and there the list
// carries the drop out itself:
// - A file-system folder's drop target answers success and copies or moves nothing (and
//   Wine hands that same target out for every item of the folder, files included). Under
//   Wine a drop onto a folder, or a shortcut to one, is done by the shell's file
//   operation, copy or move as the keys pick it; onto a program, or a shortcut to one, the
//   program is started with the files; other items take no drop of their own.
// - The Recycle Bin has no drop target at all. Wherever the shell gives none for the bin,
//   dropped files are recycled by the shell's file operation.
#include <windows.h>

#include <shlobj.h>

#include <memory>
#include <string>

#include "shelllist/drop_target_sites.h"

namespace bw {

// Where a drop on the item `child` of `holder` (the folder that really holds it; `item`
// its absolute list) goes; null when the item takes no drops.
std::unique_ptr<DropSite> DropSiteForItem(HWND owner, IShellFolder* holder, PCUITEMID_CHILD child,
                                          PCIDLIST_ABSOLUTE item);
// Where a drop on the folder's own space goes; null when it takes none.
std::unique_ptr<DropSite> DropSiteForFolder(HWND owner, IShellFolder* folder, PCIDLIST_ABSOLUTE id);
// The same for a file or folder named by its path (a Send To target).
std::unique_ptr<DropSite> DropSiteForPath(HWND owner, const std::wstring& path);

}  // namespace bw
