#pragma once
// Drag and drop on the shell list: its items dragged out (drag_source.h), and things
// dropped into it.
//
// A drop on an item goes to that item's drop target (a folder, a program, the Recycle Bin
// icon); a drop on empty space, or on an item that takes none, to the shown folder itself,
// so with the Recycle Bin shown, dropped files are recycled. The list's own items dropped
// on its own empty space are refused with the left button; with the right button the
// folder's copy menu is offered. Near its edges the list scrolls while something is
// dragged over it.
#include <windows.h>
#include <ole2.h>

#include "shelllist/com_ptr.h"

namespace bw {

class TPTShellList;

// The list's drop target (for its list view window).
ComPtr<IDropTarget> MakeListDropTarget(TPTShellList& list);

// Makes the list a drag source (with ptsloOleDrag) and a drop target (with ptsloOleDrop):
// called once its window exists. The registration goes with the list's window.
void InstallDragDrop(TPTShellList& list);

}  // namespace bw
