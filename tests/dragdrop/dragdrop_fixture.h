#pragma once
// A shell list with its context menu and drag and drop in a top-level test window, over a
// temporary folder tree under C:\, and what the tests need around it.
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/shell_list.h"
#include "winmain/dialog_answerer.h"
#include "winmain/key_input.h"
#include "winmain/list_host.h"
#include "winmain/menu_driver.h"
#include "winmain/test_files.h"

namespace bwtest {

// A short file, "data" unless told otherwise.
inline void MakeFile(const std::wstring& path) { MakeFile(path, "data"); }

// The files on the clipboard's file drop list.
std::vector<std::wstring> ClipboardFiles();

// A real right-click (mouse input) at a screen point.
void RightClickAt(POINT screen);

// Data as a drag of these files of a directory carries it (built as the list builds it).
bw::ComPtr<IDataObject> FilesData(const std::wstring& directory,
                                  const std::vector<std::wstring>& names);
// Drags the data over a drop target to the point and lets go: DragEnter and DragOver with
// the keys (buttons included), Drop with the buttons released. The effect of the drop.
DWORD DropAt(IDropTarget* target, IDataObject* data, POINT screen, DWORD keys,
             DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

class DragDropTest : public ListHostTest {
protected:
    // Each test's folder is C:\bwdnd\<test name>.
    DragDropTest() : ListHostTest(L"C:\\bwdnd", L"Drag and drop test") {}
    void SetUp() override;
    void TearDown() override;

    HWND View() const { return list.ListViewHandle(); }
    // Shows a folder by path and waits until it is listed.
    void Show(const std::wstring& path);
    // A screen point on the list's empty space, and on an item's icon.
    POINT EmptySpace() const;
    POINT OnItem(const std::wstring& name) const;
};

}  // namespace bwtest
