#pragma once
// Sorting a file-system folder by the list's own Size, Type or Modified column where the
// folder's comparison cannot: Wine's file-system folders answer CompareIDs for every
// column by the name. Used only under Wine; Windows folders compare their own columns.
#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <vector>

#include "shelllist/item_look.h"
#include "shelllist/item_model.h"

namespace bw {

// Orders as Windows' file-system folders do: folders before files, then by the column's
// value, equal values by the folder's own name comparison. `column` is the position of the
// column in `look`. Returns the new order as SortItems does.
std::vector<std::size_t> SortByOwnColumn(std::vector<ShellItem>& items, IShellFolder* folder,
                                         const ItemLook& look, int column, bool descending,
                                         const KeyBlock* keys = nullptr);

}  // namespace bw
