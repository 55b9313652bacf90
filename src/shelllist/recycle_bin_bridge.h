#pragma once
// Removing Recycle Bin items for good where the shell's own menu cannot.
//
// On Windows the bin items' context menu carries "delete", which erases them after the
// shell's confirmation. Wine 8's menu for them has only "&Restore" and "&Erase", with no
// verbs, and its Erase (like SHEmptyRecycleBin) leaves directories in the trash while
// reporting success. Wine keeps the bin as the freedesktop trash of the user's data
// folder, so there the items are erased by the shell's file operation on the trash
// entries themselves: one confirmation from the shell, files and directories alike, and
// nothing outside the trash is ever named.
#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bw::shell {

// The Windows form (\\?\unix\...) of Wine's trash folder: $XDG_DATA_HOME/Trash, or
// .local/share/Trash in the home Wine knows (WINEHOMEDIR, else HOME). Empty when no
// home is known.
std::wstring WineTrashFolder();

// Wine 8's bin item is one SHITEMID: its size, a zero type byte, the entry's
// WIN32_FIND_DATAW (cFileName holds the original path, ftLastAccessTime the deletion
// time), then the name of the entry in the trash as a NUL-terminated UTF-16 string.
inline constexpr std::size_t kWineBinDataAt = sizeof(USHORT) + 1;
inline constexpr std::size_t kWineBinNameAt = kWineBinDataAt + sizeof(WIN32_FIND_DATAW);

// The trash entry name behind a bin item, accepted only when it is a plain name (no
// separators, no "." or ".." step), so no other path can result. Empty when unknown.
std::wstring TrashEntryName(IShellFolder* bin, PCUITEMID_CHILD item);

enum class EraseResult { Erased, Declined };

// Erases the given items of the Recycle Bin (`bin`, bound from CSIDL_BITBUCKET) for
// good under Wine, with the shell's confirmation owned by `owner`. Each item's data file
// and its .trashinfo record are removed once the shell has removed the data. Raises
// bw::Error with the system's text when the trash or the items' entries cannot be found,
// or when the shell erased less than asked.
EraseResult EraseWineBinItems(HWND owner, IShellFolder* bin,
                              const std::vector<PCUITEMID_CHILD>& items);

}  // namespace bw::shell
