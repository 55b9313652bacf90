#include "rel_browser.h"

#include <shlobj.h>

#include "forms/application.h"
#include "shelllist/shell_list.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "winmain/dialog_answerer.h"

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

}  // namespace reltest
