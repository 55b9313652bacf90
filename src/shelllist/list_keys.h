#pragma once
// The key table of the list, with the texts of its first seven rows read from the
// program's resource strings ("Ctrl+A", "Del", ...).
#include "core/shortcut.h"

namespace bw {

// What the key does, matched exactly (modifiers included).
ListKey ResolveListKey(int vk, bool ctrl, bool shift, bool alt);

}  // namespace bw
