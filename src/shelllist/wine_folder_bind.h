#pragma once
// Under Wine, a file-system folder bound without its look for a desktop.ini.
//
// Binding a file-system folder, Wine's shell32 reads the folder's desktop.ini for a class
// to make it with (SHELL32_BindToChild), whatever the folder's attributes. Wine matches
// file names without regard to case, so looking for a file that is not there reads the
// whole directory: 60 to 100 ms in a folder of 100,000 files. Windows reads a folder's
// desktop.ini only when the folder is read-only or a system folder; for any other folder
// this makes the folder object as shell32 then makes it (SHELL32_CoCreateInitSF).
#include <windows.h>

#include <shlobj.h>

#include "shelllist/com_ptr.h"

namespace bw {

// The folder, or null where this does not know the folder: anything but a plain folder of
// Wine's file-system layout under the Desktop, a file-system folder or Personal, and any
// folder that is read-only or a system folder.
ComPtr<IShellFolder> BindWineFileFolder(PCIDLIST_ABSOLUTE folder);

}  // namespace bw
