// The Hints window's topics: each title and its lines, exactly as they are shown. The
// leading blanks indent the lines under the banner; an empty string is a blank line.
#include "windows/hlp.h"

namespace hlp {

namespace {

constexpr const wchar_t* kAboutLines[] = {
    L"         Click on Quillmere",
    L"         label on left side of Binwise",
    L"         to view about box.",
};

constexpr const wchar_t* kEditKeysLines[] = {
    L"         CTRL + A = select all files",
    L"         CTRL + C = copy file",
    L"         CTRL + X = cut file",
    L"         CTRL + V = paste file",
};

constexpr const wchar_t* kContextMenusLines[] = {
    L"         First click on a file and",
    L"         then click on right mouse button",
    L"         to open Context menus.",
    L"",
    L"         CONTEXT MENU FUNCTIONS",
    L"",
    L"         OPEN = run EXE files; view TXT files, etc.",
    L"         EXPLORE = open Explorer",
    L"         DELETE = send files to Recycle bin",
    L"         CREATE SHORTCUT = create a link to files",
    L"         PROPERTIES = view a file or folder's info",
};

constexpr const wchar_t* kFileExtensionsLines[] = {
    L"   Users can display files by their extension",
    L"   by clicking on of one of the entries in the",
    L"   extentsions drop down box. Viewers can also",
    L"   choose other file extensions by typing the",
    L"   extension in the white box next to the extensions",
    L"   box and then doubleclicking on the box.",
    L"   NOTE: just type in the extension, such as ART, WAV,",
    L"   etc. The all files function can be restored by clicking",
    L"   on ALL in the extensions box",
};

constexpr const wchar_t* kNavagationLines[] = {
    L"    Users can navigate to special folders and directories",
    L"    by picking a destination from the navagation box.",
};

constexpr const wchar_t* kRecycleLines[] = {
    L"    Users can send files or folders to the Recycle Bin",
    L"    by clicking on the file or folder to be recycled and",
    L"    then clicking the right mouse button and selecting",
    L"    Delete. Pressing the Del key also will recycle objects.",
    L"",
    L"    Multiple selection of files or folders to be recycled",
    L"    by pressing the Control key and then clicking on the",
    L"    files or folders to be recycled. Then click the right",
    L"    mouse button and select Delete from the context",
    L"    menu.",
};

constexpr const wchar_t* kOpenBinLines[] = {
    L"    Click on the Open Bin button to open the Recycle Bin",
    L"    inside the main Binwise window. This action will",
    L"    enable the Empty Bin button if there are files or",
    L"    folders in the Recycle Bin.",
};

constexpr const wchar_t* kEmptyBinLines[] = {
    L"   To empty the Recycle Bin inside the Binwise main",
    L"   window, click on the Open Bin button and all files or",
    L"   folders will be deleted from the Recycle Bin.",
};

constexpr const wchar_t* kOtherFunctionsLines[] = {
    L"    Files or folders can be deleted from your computer",
    L"    by clicking or the object to be deleted and then ",
    L"    pressing the shift key and then pressing the Del key.",
    L"",
    L"    Files or folders can be dragged from the Binwise",
    L"    main window to the Recycle Bin on your desktop.",
};

}  // namespace

const Topic kAbout{L"ABOUT QUILLMERE", kAboutLines};
const Topic kEditKeys{L"EDIT KEYS TIPS", kEditKeysLines};
const Topic kContextMenus{L"CONTEXT MENUS TIPS", kContextMenusLines};
const Topic kFileExtensions{L"USING FILE EXTENSIONS", kFileExtensionsLines};
const Topic kNavagation{L"USING NAVAGATION", kNavagationLines};
const Topic kRecycle{L"RECYCLING FILES AND FOLDERS", kRecycleLines};
const Topic kOpenBin{L"OPEN RECYCLE BIN", kOpenBinLines};
const Topic kEmptyBin{L"EMPTY RECYCLE BIN", kEmptyBinLines};
const Topic kOtherFunctions{L"OTHER FUNCTIONS", kOtherFunctionsLines};

}  // namespace hlp
