// Commands given while a name is being edited in place: each ends the edit with the typed
// name committed, as the edit's loss of the focus does, and then does its work on the
// folder the list shows, which is the folder its locator names; refills run afterwards.
#include <windows.h>

#include <algorithm>
#include <functional>

#include "shell_list_fixture.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToU16;
using bw::ToWide;

class EditStateTest : public ShellListTest {
protected:
    // root: a.txt, b.txt, sub\ (c.txt, deeper\ (d.txt)). The edit opens on a.txt of the
    // folder `start` (relative to the root, empty for the root itself) with `typed` in it.
    HWND StartEdit(const std::wstring& start, const wchar_t* typed) {
        RemoveContents(Root());
        MakeFile(At(L"a.txt"));
        MakeFile(At(L"b.txt"));
        MakeDir(At(L"sub"));
        MakeFile(At(L"sub\\c.txt"));
        MakeDir(At(L"sub\\deeper"));
        MakeFile(At(L"sub\\deeper\\d.txt"));
        if (!start.empty()) MakeFile(At(start + L"\\a.txt"));
        list.Folder.SetPath(ToU16(start.empty() ? Root() : At(start)));
        list.Refill();
        if (Row(L"a.txt") < 0) return nullptr;
        Select({L"a.txt"});
        SetFocus(List());
        PressKey(List(), VK_F2);
        HWND edit = ListView_GetEditControl(List());
        if (edit) SetWindowTextW(edit, typed);
        return edit;
    }

    // The list shows what its locator names, all of it, and no edit is open.
    void ExpectShowsTheLocatorsFolder(const std::wstring& expected) {
        EXPECT_FALSE(IsWindow(ListView_GetEditControl(List())));
        EXPECT_TRUE(bw::SameIdList(list.ShownIdList().Get(), list.Folder.IdList().Get()));
        EXPECT_EQ(list.ShownPath(), expected);
        EXPECT_EQ(ToWide(list.Folder.GetPath()), expected);
        auto names = Names();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, NamesIn(expected));
    }
};

TEST_F(EditStateTest,
       EveryChangeOfFolderFilterOrViewEndsTheEditWithTheTypedNameAndShowsTheLocatorsFolder) {
    struct Case {
        const char* what;
        std::wstring start;  // where the edit is open
        std::function<void(bw::TPTShellList&)> act;
        std::wstring shown;  // what must be shown afterwards
    };
    const std::vector<Case> cases = {
        {"a path set", L"", [&](auto& l) { l.Folder.SetPath(ToU16(At(L"sub"))); }, L"sub"},
        {"Up one", L"sub\\deeper", [](auto& l) { l.GoUp(1); }, L"sub"},
        {"Up one twice", L"sub\\deeper", [](auto& l) { l.GoUp(1), l.GoUp(1); }, L""},
        {"a filter", L"", [](auto& l) { l.SetFileFilter(u"*.txt"); }, L""},
        {"details", L"", [](auto& l) { l.SetViewStyle(bw::vsReport); }, L""},
        {"list", L"sub", [](auto& l) { l.SetViewStyle(bw::vsList); }, L"sub"},
        {"small icons", L"", [](auto& l) { l.SetViewStyle(bw::vsSmallIcon); }, L""},
        {"large icons", L"", [](auto& l) { l.SetViewStyle(bw::vsIcon); }, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.SetFileFilter(u"*.*");
        HWND edit = StartEdit(c.start, L"typed.txt");
        ASSERT_NE(edit, nullptr);
        c.act(list);
        const std::wstring started = c.start.empty() ? Root() : At(c.start);
        EXPECT_TRUE(Exists(started + L"\\typed.txt"));
        EXPECT_FALSE(Exists(started + L"\\a.txt"));
        const std::wstring shown = c.shown.empty() ? Root() : At(c.shown);
        ExpectShowsTheLocatorsFolder(shown);
        // Refills run again: one asked for now shows a file made from outside.
        MakeFile(shown + L"\\later.txt");
        list.Refill();
        EXPECT_GE(Row(L"later.txt"), 0);
    }
}

TEST_F(EditStateTest, ASpecialFolderShownDuringTheEditIsTheOneListed) {
    ClearTrash();
    HWND edit = StartEdit(L"", L"kept.txt");
    ASSERT_NE(edit, nullptr);
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    EXPECT_TRUE(Exists(At(L"kept.txt")));
    EXPECT_FALSE(IsWindow(edit));
    auto bin = bw::SpecialFolderIdList(CSIDL_BITBUCKET);
    ASSERT_TRUE(bin);
    EXPECT_TRUE(bw::SameIdList(list.ShownIdList().Get(), bin->Get()));
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(EditStateTest, AnEditClosedWithoutItsEndNoticeHoldsNoRefillBack) {
    // The ListView can drop its edit box without LVN_ENDLABELEDIT (Wine's does when the view
    // style changes under it): the list must not wait for an end that never comes.
    HWND edit = StartEdit(L"", L"a.txt");
    ASSERT_NE(edit, nullptr);
    // As a change of view around the list's own back.
    const LONG style = GetWindowLongW(List(), GWL_STYLE);
    ListView_SetItemCountEx(List(), 0, LVSICF_NOSCROLL);
    SetWindowLongW(List(), GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_REPORT);
    ListView_SetItemCountEx(List(), list.ItemCount(), LVSICF_NOSCROLL);
    ASSERT_FALSE(IsWindow(edit));
    MakeFile(At(L"outside.txt"));
    list.Refill();
    EXPECT_GE(Row(L"outside.txt"), 0);
}

}  // namespace
}  // namespace bwtest
