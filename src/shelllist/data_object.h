#pragma once
// What a drag out of the list carries, and reading what is dropped into it.
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bw {

// The shell's own data object for items of one folder (the item-identifier list "Shell
// IDList Array" and, for file-system items, the file drop list CF_HDROP), with the items'
// full paths added as plain text (CF_UNICODETEXT and CF_TEXT), and with a preferred drop
// effect (CFSTR_PREFERREDDROPEFFECT) when one is given, as a cut to the clipboard carries.
// Raises bw::Error with the system's text when the shell gives no data object.
ComPtr<IDataObject> MakeDragData(HWND owner, IShellFolder* folder,
                                 const std::vector<ChildIdList>& items, DWORD preferredEffect = 0);

// The plain-text form of a list of paths: each one followed by CR LF.
std::wstring PathListText(const std::vector<std::wstring>& paths);

// The files of the data's file drop list (CF_HDROP), in order; empty when it has none.
std::vector<std::wstring> DroppedFiles(IDataObject* data);

// Tells the drag's source what the drop did (CFSTR_PERFORMEDDROPEFFECT), as targets that
// move the files themselves do; a source that cannot take it is left alone.
void SetPerformedEffect(IDataObject* data, DWORD effect);

}  // namespace bw
