#pragma once
// Renaming an item through the shell (IShellFolder::SetNameOf), with Wine's gaps bridged.
#include <windows.h>

#include <shlobj.h>

#include "shelllist/folder_ref.h"
#include "shelllist/holding_folder.h"
#include "shelllist/id_list.h"

namespace bw {

// SetNameOf on Windows. Under Wine, whose rename is a plain MoveFileW:
// - a change of case only (inner.txt to INNER.txt) reaches the same Unix file, so the
//   move does nothing while reporting success; there the item is renamed in two steps,
//   through a free name of its own in between, and put back should the second fail;
// - every failed move comes back as a bare E_FAIL (whose text says nothing); there the
//   move's own error is given ("Access is denied." and the like).
HRESULT RenameItem(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item, const wchar_t* name,
                   SHGDNF flags, PITEMID_CHILD* renamed);

struct RenameResult {
    bool renamed = false;
    // The item's id in the shown folder under its new name; empty when the folder that
    // held it renamed it and the shown one cannot name it now (a refresh finds it).
    ChildIdList idInShown;
};

// Renames the one item of `target` (the folder that holds an item of `shown`, see
// CommandTarget) to `name` as typed in the list's edit box. Not renamed when the shell
// refused: on Windows its own box has told why. Under Wine, whose rename shows no box, the
// refusal is raised as bw::Error with the system's text for it.
RenameResult RenameShownItem(HWND owner, IShellFolder* shown, const HoldingFolder& target,
                             const wchar_t* name);

}  // namespace bw
