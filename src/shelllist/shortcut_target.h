#pragma once
// Where a shortcut (.lnk) leads: as the shell resolves it, or as the file records it.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bw {

// The shell's link object loaded from a shortcut file; null when it cannot be read.
ComPtr<IShellLinkW> LoadShortcut(const std::wstring& shortcutPath);
// The path the shortcut file records, read without resolving it (no searching, no dialog);
// empty when it records none.
std::wstring ShortcutTargetPath(const std::wstring& shortcutPath);

// The directory a shortcut file resolves to, or nothing when it leads elsewhere or cannot
// be resolved. The shell may show its own search dialog, owned by `owner`, when the target
// has moved.
std::optional<AbsoluteIdList> ShortcutDirectory(HWND owner, const std::wstring& shortcutPath);

}  // namespace bw
