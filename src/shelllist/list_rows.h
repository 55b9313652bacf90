#pragma once
// The rows' answers to the ListView: an owner-data list asks for each row's text, icon and
// state (LVN_GETDISPINFO) and, for type-ahead, which row a text starts (LVN_ODFINDITEM).
// Both are answered from the items as they are, fetching only what a shown row needs.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "shelllist/item_look.h"
#include "shelllist/item_model.h"

namespace bw {

// Fills what the request asks for the row; a row outside the items gets nothing.
void AnswerDisplayInfo(const ItemLook& look, std::vector<ShellItem>& items, LVITEMW& request);
// The row whose name matches the search (whole or, with LVFI_PARTIAL, its start, in any
// case) from iStart on, wrapping round with LVFI_WRAP; -1 when none does.
LRESULT FindRow(const ItemLook& look, const std::vector<ShellItem>& items,
                const NMLVFINDITEMW& find);

}  // namespace bw
