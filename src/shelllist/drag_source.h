#pragma once
// Dragging the list's selected items out with the left or right button.
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bw {

class TPTShellList;

// The drop effects the items allow together: copy, move and link as far as every one of
// them can be copied, moved and linked (SFGAO_CANCOPY, SFGAO_CANMOVE, SFGAO_CANLINK).
DWORD AllowedDropEffects(IShellFolder* folder, const std::vector<ChildIdList>& items);

// The drag's source side: the drop happens when `button` (MK_LBUTTON or MK_RBUTTON) is
// let go; Esc or any other mouse button cancels.
ComPtr<IDropSource> MakeDropSource(DWORD button);

// Drags the list's selection (with ptsloOleDrag): the list's own refills and change
// notifications wait while the drag runs, and the list looks again once it has ended.
void DragSelection(TPTShellList& list, bool rightButton);

}  // namespace bw
