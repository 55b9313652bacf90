#pragma once
// The cheap first order by name of a listing: folders first, then names as the locale
// sorts them without regard to case, made from the locale's sort keys in parts side by
// side. It only saves comparisons: the folder's own comparison has the last word.
#include <windows.h>

#include <shlobj.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "shelllist/item_model.h"
#include "shelllist/packed_ids.h"
#include "shelllist/wine_name_compare.h"

namespace bw {

// The positions of `which` (positions in items) in the cheap order, `names` holding their
// names in the same order. Equal keys keep the order they came in.
std::vector<std::size_t> OrderByName(const std::vector<ShellItem>& items,
                                     const std::vector<std::size_t>& which, const KeyBlock& names);

// For a fresh listing of one of Wine's own folders, still packed: gives every item its
// attributes and the hash of its key, and makes the cheap order of all of them and their
// name classes (see KeyBlock) in `keys`, which holds no names afterwards. The names are
// read from the identifiers in parts side by side, each made into its sort key at once and
// then dropped, so that the listing's names are never held all together; the few names an
// identifier does not carry are asked of the folder on this thread. `counted`, where
// given, is called once on this thread with the number of items, while the parts read the
// names where there are several.
void FreshNameOrderInParts(const PackedIds& found, std::vector<ShellItem>& items,
                           IShellFolder* folder, const WineNameCompare& wine, KeyBlock& keys,
                           const std::function<void(std::size_t)>& counted = {});

}  // namespace bw
