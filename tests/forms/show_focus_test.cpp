// Showing, hiding and closing forms, and where the keyboard focus goes.
#include <gtest/gtest.h>

#include "core/centring.h"
#include "test_form.h"
#include "test_util.h"

namespace bwtest {
namespace {

using namespace bw;

TEST(FormFocus, FirstShowFocusesTheFirstControlInTabOrderWithItsTextSelected) {
    auto form = MakeTestForm();
    form->Show();
    Pump();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form.get(), dynamic_cast<TForm*>(TWinControl::FromHandle(GetActiveWindow())));
    EXPECT_TRUE(form->Active());
    ASSERT_EQ(form->Ext, form->ActiveControl());
    EXPECT_EQ(form->Ext->EditHandle(), GetFocus());
    DWORD start = 0, end = 0;
    SendMessageW(form->Ext->Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(8u, end);  // all of "File Ext"
}

TEST(FormFocus, TabAndShiftTabRunThroughTheTabSequenceAndWrap) {
    auto form = MakeTestForm();
    form->Show();
    Pump();
    ASSERT_EQ(form->Ext, form->ActiveControl());
    // The Tab key as the loop gets it, at the focused window.
    auto tab = [&] {
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        Pump();
        return form->ActiveControl();
    };
    EXPECT_EQ(form->Nav, tab());
    EXPECT_EQ(form->Edit1, tab());
    EXPECT_EQ(form->list1, tab());
    EXPECT_EQ(form->Ext, tab());
    form->SelectNext(false);
    EXPECT_EQ(form->list1, form->ActiveControl());
    form->SelectNext(false);
    EXPECT_EQ(form->Edit1, form->ActiveControl());

    // Tabbing into an edit field selects its text, as a dialog does.
    SetWindowTextW(form->Nav->Handle(), L"Desk");
    form->SelectNext(false);
    DWORD start = 0, end = 0;
    SendMessageW(form->Nav->Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(4u, end);
}

TEST(FormFocus, ADisabledControlIsSkipped) {
    auto form = MakeTestForm();
    form->Nav->SetEnabled(false);
    form->Show();
    Pump();
    std::vector<TWinControl*> expected{form->Ext, form->Edit1, form->list1};
    EXPECT_EQ(expected, form->TabSequence());
}

TEST(FormShow, CloseHidesAFormThatIsNotTheMainOneAndShowBringsItBackWhereItWas) {
    auto form = MakeTestForm();
    ASSERT_NE(form.get(), Application.MainForm());
    form->Show();
    Pump();
    SetWindowPos(form->Handle(), nullptr, 300, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);  // the close button
    Pump();
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(IsWindow(form->Handle()));
    EXPECT_FALSE(Application.Terminated());

    // What it showed last is still there.
    form->st2->SetSimpleText(L"kept");
    form->Show();
    Pump();
    RECT r;
    GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(300, r.left);
    EXPECT_EQ(210, r.top);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(L"kept", form->st2->SimpleText());
    EXPECT_EQ(1, std::count(form->events.begin(), form->events.end(), L"create"));
}

TEST(FormShow, ShowOnAShownFormBringsItForward) {
    auto first = MakeTestForm();
    auto second = MakeTestForm();
    first->Show();
    second->Show();
    Pump();
    EXPECT_EQ(second->Handle(), GetForegroundWindow());
    first->Show();
    Pump();
    EXPECT_EQ(first->Handle(), GetForegroundWindow());
    EXPECT_TRUE(IsWindowVisible(second->Handle()));
}

TEST(FormShow, FocusComesBackToTheLastFocusedControlOnReactivation) {
    auto first = MakeTestForm();
    auto second = MakeTestForm();
    first->Show();
    Pump();
    first->Edit1->SetFocus();
    second->Show();
    Pump();
    EXPECT_EQ(second->Ext, second->ActiveControl());
    first->Show();
    Pump();
    EXPECT_EQ(first->Edit1, first->ActiveControl());
}

TEST(FormShow, ACentredFormIsCentredOnItsFirstShowOnly) {
    TCentredForm form;
    form.AfterConstruction();
    form.Show();
    Pump();
    RECT r;
    GetWindowRect(form.Handle(), &r);
    EXPECT_EQ(CentredOrigin(GetSystemMetrics(SM_CXSCREEN), r.right - r.left), r.left);
    EXPECT_EQ(CentredOrigin(GetSystemMetrics(SM_CYSCREEN), r.bottom - r.top), r.top);
    EXPECT_NE(254, r.left);

    SetWindowPos(form.Handle(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    form.Close();
    form.Show();
    Pump();
    GetWindowRect(form.Handle(), &r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(50, r.top);
}

}  // namespace
}  // namespace bwtest
