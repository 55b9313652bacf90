#pragma once
// Item commands that Wine 8's menus answer with success while doing nothing, carried out
// as the shell of Windows carries them out. Used only under Wine.
//
// - "cut": Wine puts the items on the clipboard without "Preferred DropEffect", so a
//   paste cannot tell the cut from a copy and copies. Here the items go on the clipboard
//   marked for a move, as Windows' cut marks them.
// - "delete": Wine's recycles files through the shell's file operation but ignores its
//   result. Here the file operation runs itself, so a failure reaches the error box.
// - "link": Wine makes no shortcut. Here each item gets one, named as the shell names a
//   new shortcut (SHGetNewLinkInfo), in the shown folder, or on the Desktop when the shown
//   folder has no file-system path.
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "shelllist/id_list.h"

namespace bw {

// Carries out the verb on items of `folder` (the folder that holds them), `directory`
// being the shown folder's file-system path (empty when it has none). False for a verb
// that needs no bridge. Raises bw::Error with the system's text when the work fails.
bool RunWineVerb(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                 std::wstring_view verb, const std::wstring& directory);

}  // namespace bw
