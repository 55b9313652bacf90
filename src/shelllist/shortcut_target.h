#pragma once
// Where a shortcut (.lnk) leads, as the shell resolves it.
#include <windows.h>

#include <optional>
#include <string>

#include "shelllist/id_list.h"

namespace bw {

// The directory a shortcut file resolves to, or nothing when it leads elsewhere or cannot
// be resolved. The shell may show its own search dialog, owned by `owner`, when the target
// has moved.
std::optional<AbsoluteIdList> ShortcutDirectory(HWND owner, const std::wstring& shortcutPath);

}  // namespace bw
