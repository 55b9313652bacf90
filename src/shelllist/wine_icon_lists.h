#pragma once
// Under Wine: the list's large and small icon lists, filled as Wine 8's shell icon cache
// fills the system image lists, but in these two sizes only. Wine's cache makes every icon
// in five sizes, the largest (256 pixels) decoded from PNG, and loads its generic icon in
// all five before the first answer: about 45 ms of every start-up and 20 ms for each icon
// not shown before, against 2 to 5 ms an icon here. Same files, same indexes within them,
// the same icons picked (shell32's own from its loaded module), same shortcut arrow drawn
// in: the same pixels. On Windows the list keeps the system image lists.
#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

namespace bw::wine_icons {

// The list of `large` icons (the list view's normal list) or of small ones.
HIMAGELIST List(bool large);

// The item's icon as SHMapPIDLToSystemImageListIndex gives it for the system lists: where
// the item's IExtractIconW says, the arrow drawn in for the types the registry marks as
// shortcuts, the generic icon where the icon cannot be loaded; -1 where the item names no
// icon at all. An icon is loaded when first asked for; as in the shell's cache, icon files
// are told apart by their full path in any case.
int IndexOfItem(IShellFolder* folder, PCUITEMID_CHILD id);

}  // namespace bw::wine_icons
