#pragma once
// Renaming an item through the shell (IShellFolder::SetNameOf), with Wine's gaps bridged.
#include <shlobj.h>
#include <windows.h>

namespace bw {

// SetNameOf on Windows. Under Wine, whose rename is a plain MoveFileW:
// - a change of case only (inner.txt to INNER.txt) reaches the same Unix file, so the
//   move does nothing while reporting success; there the item is renamed in two steps,
//   through a free name of its own in between, and put back should the second fail;
// - every failed move comes back as a bare E_FAIL (whose text says nothing); there the
//   move's own error is given ("Access is denied." and the like).
HRESULT RenameItem(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item, const wchar_t* name,
                   SHGDNF flags, PITEMID_CHILD* renamed);

}  // namespace bw
