#include "rel_browser.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "core/errors.h"
#include "forms/application.h"
#include "shelllist/shell_list.h"
#include "shelllist/shell_text.h"
#include "winbase/wide_text.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "winmain/dialog_answerer.h"
#include "winmain/key_input.h"

namespace reltest {

TBW1& Browser() {
    static bool made = false;
    if (!made) {
        made = true;
        bw::Application.Initialize();
        bw::Application.CreateForm(BW1);
        bw::Application.CreateForm(hab);
        bw::Application.CreateForm(hp);
        BW1->Show();
        HWND list = BW1->PTShellList1->Handle();
        bwtest::PumpUntil([&] { return IsWindowVisible(list) && BW1->PTShellList1->ShownFolder(); },
                          10000);
    }
    return *BW1;
}

void Settle() {
    bw::Application.ProcessMessages();
    RedrawWindow(Browser().Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    bw::Application.ProcessMessages();
}

bw::TPTShellList& BrowserList() { return *Browser().PTShellList1; }

void ShowFolder(const std::wstring& path) {
    bw::Guarded([&] { BrowserList().Folder.SetPath(bw::ToU16(path)); });
    Settle();
}

void ResetBrowser() {
    TBW1& w = Browser();
    w.PTShellList1->SetViewStyle(bw::vsIcon);
    w.PTShellList1->SetFileFilter(u"*.*");
    w.PTShellList1->Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    w.PTShellList1->Folder.SetSpecialFolder(CSIDL_DESKTOP);
    w.RecEmpty->SetEnabled(false);
    hp->Hide();
    hab->Hide();
    Settle();
}

std::vector<std::wstring> ListedNames() {
    bw::TPTShellList& list = *Browser().PTShellList1;
    std::vector<std::wstring> names;
    for (int i = 0; i < list.ItemCount(); ++i) {
        PCUITEMID_CHILD id = list.ItemId(i);
        names.push_back(
            id && list.ShownFolder()
                ? bw::DisplayNameOf(list.ShownFolder(), id, SHGDN_INFOLDER | SHGDN_FORPARSING)
                : L"");
    }
    return names;
}

int RowOf(const std::wstring& name) {
    const auto names = ListedNames();
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

void SelectRows(const std::vector<std::wstring>& names) {
    HWND view = Browser().PTShellList1->ListViewHandle();
    ListView_SetItemState(view, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (const auto& name : names) {
        const int row = RowOf(name);
        if (row >= 0)
            ListView_SetItemState(view, row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void PressListKey(UINT vk, bool ctrl, bool shift) {
    bwtest::PressKey(Browser().PTShellList1->ListViewHandle(), vk, ctrl, shift);
    bw::Application.ProcessMessages();
}

bool RenameInPlace(const std::wstring& name, const std::wstring& newName) {
    HWND view = Browser().PTShellList1->ListViewHandle();
    SelectRows({name});
    PressListKey(VK_F2);
    HWND edit = ListView_GetEditControl(view);
    if (!edit) return false;
    SetWindowTextW(edit, newName.c_str());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    bw::Application.ProcessMessages();
    return true;
}

}  // namespace reltest
