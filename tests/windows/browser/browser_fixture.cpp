#include "browser_fixture.h"

#include "forms/application.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_list.h"
#include "winbase/wide_text.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "windows/shell_list_control.h"
#include "winmain/dialog_answerer.h"

namespace browsertest {
namespace {

// The Hints and About windows live for the whole run, as in the program. They are made
// directly rather than through the application object, so that neither becomes the main
// form: closing them must only hide them.
void MakeInfoWindows() {
    static bool made = false;
    if (made) return;
    made = true;
    bw::Application.Initialize();
    hab = new Thab;  // never destroyed: the process ends with them
    hab->AfterConstruction();
    hp = new Thp;
    hp->AfterConstruction();
}

}  // namespace

void BrowserTest::SetUp() {
    MakeInfoWindows();
    ClearTrash();
    form_ = std::make_unique<TBW1>();
    BW1 = form_.get();
    form_->AfterConstruction();
}

void BrowserTest::TearDown() {
    BW1 = nullptr;
    form_.reset();
    hp->Hide();
    hab->Hide();
}

void BrowserTest::ShowWindow() {
    // The pointer out of the way: a real movement over the list writes the status line.
    SetCursorPos(1270, 1010);
    form_->Show();
    HWND list = w().Find<ShellListControl>("PTShellList1").Handle();
    ASSERT_TRUE(bwtest::PumpUntil([&] { return IsWindowVisible(list) != FALSE; }));
    bwtest::PumpUntil([] { return false; }, 100);  // the first paint and fill
}

void BrowserListTest::SetUp() {
    BrowserTest::SetUp();
    ShowWindow();
    list = w().PTShellList1;
    view = list->ListViewHandle();
}

std::wstring BrowserListTest::Path() const { return bw::ToWide(list->Folder.GetPath()); }

bool ShowsSpecialFolder(const bw::TPTShellList& list, int csidl) {
    auto where = bw::SpecialFolderIdList(csidl);
    return where && bw::SameIdList(list.Folder.IdList().Get(), where->Get());
}

std::wstring NewTree() {
    static int next = 0;
    MakeDir(L"C:\\bwtest");
    std::wstring path = L"C:\\bwtest\\t" + std::to_wstring(++next);
    MakeDir(path);
    return path;
}

void WriteFile(const std::wstring& path) { bwtest::MakeFile(path, "x\r\n"); }

std::vector<std::wstring> TrashNames() { return bwtest::NamesIn(bwtest::TrashFiles()); }

void FillTrash(const std::vector<std::wstring>& names) {
    std::wstring folder = NewTree();
    for (const std::wstring& name : names) {
        WriteFile(folder + L"\\" + name);
        bwtest::Recycle({folder + L"\\" + name});
    }
}

}  // namespace browsertest
