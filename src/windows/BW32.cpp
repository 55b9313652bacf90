// The browser window's handlers. Each does only what its command says through the shell
// list view's operations; none keeps state of its own (Empty Bin's enabled flag is the
// button's). An error raised by a list operation ends the handler at that step and
// reaches the form layer's boundary, which shows it.
#include "windows/BW32.h"

#include <windows.h>

#include <optional>
#include <string>

#include "core/file_filter.h"
#include "core/navigation.h"
#include "core/status_line.h"
#include "shelllist/folder_ref.h"
#include "shelllist/id_list.h"
#include "shelllist/shell_list.h"
#include "winbase/wide_text.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "windows/shell_list_control.h"

TBW1* BW1 = nullptr;

namespace {

// GetWindowsDirectory / GetSystemDirectory into a buffer one longer than the size the
// call is given, so the text always ends in a NUL; an empty text if the call fails.
template <class Get>
std::wstring DirectoryText(Get get) {
    wchar_t buffer[MAX_PATH + 1] = {};
    get(buffer, MAX_PATH);
    return buffer;
}

// By the listing on show, not by the locator: the rows Select all takes are those.
bool ShowsRecycleBin(const bw::TPTShellList& list) {
    return list.ShownFolder() && bw::IsRecycleBin(list.ShownIdList().Get());
}

}  // namespace

TBW1::TBW1() : TForm(BW32::kForm, BW32::kControls) {
    Bind(shape1, "shape1");
    Bind(PTGroup1, "PTGroup1");
    Bind(UPOne, "UPOne");
    Bind(NewFolder, "NewFolder");
    Bind(RecOpen, "RecOpen");
    Bind(RecEmpty, "RecEmpty");
    Bind(licons, "licons");
    Bind(sicon, "sicon");
    Bind(list, "list");
    Bind(details, "details");
    Bind(hlpbutn, "hlpbutn");
    Bind(PTCombobox1, "PTCombobox1");
    Bind(ch2, "ch2");
    Bind(Edit1, "Edit1");
    PTShellList1 = &Find<ShellListControl>("PTShellList1").List();
    Bind(st2, "st2");
    BindEvents<TBW1>(BW32::kEvents);
}

void TBW1::FormCreate(bw::TObject*) { RecEmpty->SetEnabled(false); }

// Navigation box: the chosen entry's special folder, or the Windows or system directory
// by path. An index with no entry (none chosen) leaves the list where it is.
void TBW1::ch2SelEndOk(bw::TObject*) {
    std::optional<bw::NavTarget> target = bw::NavigationTarget(ch2->ItemIndex());
    if (!target) return;
    switch (target->kind) {
        case bw::NavTarget::SpecialFolder:
            PTShellList1->Folder.SetSpecialFolder(target->csidl);
            break;
        case bw::NavTarget::WindowsDirectory:
            PTShellList1->Folder.SetPath(bw::ToU16(DirectoryText(GetWindowsDirectoryW)));
            break;
        case bw::NavTarget::SystemDirectory:
            PTShellList1->Folder.SetPath(bw::ToU16(DirectoryText(GetSystemDirectoryW)));
            break;
    }
}

void TBW1::PTCombobox1Change(bw::TObject*) {
    PTShellList1->SetFileFilter(
        bw::ExtensionFilterText(PTCombobox1->ItemIndex(), bw::ToU16(PTCombobox1->Text())));
}

void TBW1::Edit1DblClick(bw::TObject*) {
    PTShellList1->SetFileFilter(bw::TypedFilterText(bw::ToU16(Edit1->Text())));
}

void TBW1::UPOneClick(bw::TObject*) { PTShellList1->GoUp(1); }

void TBW1::NewFolderClick(bw::TObject*) { PTShellList1->CreateNewFolder(true); }

void TBW1::PTShellList1DblClick(bw::TObject*) { PTShellList1->OpenSelection(); }

void TBW1::liconsClick(bw::TObject*) { PTShellList1->SetViewStyle(bw::vsIcon); }
void TBW1::siconClick(bw::TObject*) { PTShellList1->SetViewStyle(bw::vsSmallIcon); }
void TBW1::listClick(bw::TObject*) { PTShellList1->SetViewStyle(bw::vsList); }
void TBW1::detailsClick(bw::TObject*) { PTShellList1->SetViewStyle(bw::vsReport); }

void TBW1::RecOpenClick(bw::TObject*) {
    PTShellList1->Folder.SetSpecialFolder(bw::kCsidlBitBucket);
    if (PTShellList1->ItemCount() > 0) RecEmpty->SetEnabled(true);
}

// Empty Bin stays enabled when the user leaves the bin after Open Bin, and the list can
// leave it in more ways than any one event would tell (the navigation box, Up one,
// Backspace, opening a folder or a shortcut, a double-click). So the handler puts the bin
// on show itself before it selects anything: when the list already shows the bin as that
// special folder this changes nothing; otherwise the list moves back into the bin and
// refills. Select all and "delete" then only reach the bin's own items. A shell that does
// not know the bin would show the Desktop instead; then nothing is selected or deleted.
void TBW1::RecEmptyClick(bw::TObject* Sender) {
    PTShellList1->Folder.SetSpecialFolder(bw::kCsidlBitBucket);
    if (!ShowsRecycleBin(*PTShellList1)) return;
    PTShellList1->SelectAll();
    PTShellList1->InvokeVerbOnSelection(u"delete");
    RecOpenClick(Sender);
    RecEmpty->SetEnabled(false);
    PTShellList1->Folder.SetSpecialFolder(bw::kCsidlDesktop);
}

// The path and the count of the listing on show, which the locator names once the list
// has refilled.
void TBW1::PTShellList1MouseMove(bw::TObject*, bw::TShiftState, int, int) {
    const std::wstring path = bw::FileSystemPath(PTShellList1->ShownIdList().Get());
    st2->SetSimpleText(bw::ToWide(bw::StatusLine(bw::ToU16(path), PTShellList1->ItemCount())));
}

void TBW1::hlpbutnClick(bw::TObject*) { hp->Show(); }

void TBW1::shape1Click(bw::TObject*) { hab->Show(); }
