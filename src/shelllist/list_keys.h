#pragma once
// The key table of the list, with the texts of its first seven rows read from the
// program's resource strings ("Ctrl+A", "Del", ...), and what each key does.
#include "core/shortcut.h"

namespace bw {

class TPTShellList;

// What the key does, matched exactly (modifiers included).
ListKey ResolveListKey(int vk, bool ctrl, bool shift, bool alt);
// Does it, through the list's own operations (Del: the "delete" verb on the selection).
void RunListKey(TPTShellList& list, ListKey key);

}  // namespace bw
