// The form made from data: where its controls are, their stacking and tab order, and
// the scaling rule at 96 ppi.
#include <gtest/gtest.h>

#include "test_form.h"
#include "test_util.h"

namespace bwtest {
namespace {

using namespace bw;

TEST(FormLayout, ScalingChangesNothingAt96PpiWithMsSansSerif) {
    auto form = MakeTestForm();
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    ASSERT_EQ(96, ppi);
    EXPECT_EQ(13, form->DefaultFont().TextHeight());
    EXPECT_EQ(L"MS Sans Serif", form->DefaultFont().Name());
    EXPECT_EQ(-11, form->DefaultFont().Height());
    EXPECT_EQ(664, form->Scale(664));
    EXPECT_EQ(-13, form->ScaleFontHeight(-13));
    EXPECT_EQ(-13, form->list1->Font().Height());
}

TEST(FormLayout, FormAndControlsSitWhereTheDefinitionSays) {
    auto form = MakeTestForm();
    RECT client, window;
    GetClientRect(form->Handle(), &client);
    GetWindowRect(form->Handle(), &window);
    EXPECT_EQ(400, client.right);
    EXPECT_EQ(260, client.bottom);
    EXPECT_EQ(120, window.left);
    EXPECT_EQ(90, window.top);
    EXPECT_EQ(L"  Test form", WindowText(form->Handle()));

    struct Case {
        TWinControl* control;
        RECT expected;  // left, top, right, bottom in the parent's client area
    };
    const Case cases[] = {
        {form->Strip, {0, 0, 400, 40}},   // aligned top: the full width
        {form->st2, {0, 230, 400, 260}},  // aligned bottom
        {form->Edit1, {220, 10, 280, 31}},  {form->Host, {10, 50, 260, 110}},
        {form->list1, {270, 50, 390, 150}},
    };
    for (const Case& c : cases) {
        RECT r = RectInParent(c.control->Handle());
        EXPECT_EQ(c.expected.left, r.left) << c.control->Name();
        EXPECT_EQ(c.expected.top, r.top) << c.control->Name();
        EXPECT_EQ(c.expected.right, r.right) << c.control->Name();
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.control->Name();
        RECT b = c.control->BoundsRect();
        EXPECT_TRUE(EqualRect(&b, &r)) << c.control->Name();
    }
    // A combo box is as high as its font makes the closed box: 21 for this one.
    RECT ext = RectInParent(form->Ext->Handle());
    EXPECT_EQ(2, ext.left);
    EXPECT_EQ(10, ext.top);
    EXPECT_EQ(82, ext.right);
    EXPECT_EQ(21, ext.bottom - ext.top);
    EXPECT_EQ(21, form->Ext->Height());

    RECT g2 = form->G2->BoundsRect();
    EXPECT_EQ(50, g2.left);
    EXPECT_EQ(10, g2.top);
    EXPECT_EQ(60, form->G2->Width());
    EXPECT_EQ(30, form->G2->Height());
}

TEST(FormLayout, LaterWindowedSiblingsLieAboveEarlierOnes) {
    auto form = MakeTestForm();
    auto stack = [](HWND parent) {
        std::vector<HWND> topFirst;
        for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            topFirst.push_back(w);
        return topFirst;
    };
    std::vector<HWND> expected{form->st2->Handle(), form->list1->Handle(), form->Host->Handle(),
                               form->Strip->Handle()};
    EXPECT_EQ(expected, stack(form->Handle()));
    std::vector<HWND> strip{form->Nav->Handle(), form->Edit1->Handle(), form->Ext->Handle()};
    EXPECT_EQ(strip, stack(form->Strip->Handle()));
}

TEST(FormLayout, TabOrderFollowsTheDefinitionNotTheCreationOrder) {
    auto form = MakeTestForm();
    EXPECT_EQ(0, form->Ext->TabOrder());
    EXPECT_EQ(1, form->Nav->TabOrder());
    EXPECT_EQ(2, form->Edit1->TabOrder());
    // The strip, the host panel and the status bar take no focus; Tab passes into the
    // strip's children.
    std::vector<TWinControl*> expected{form->Ext, form->Nav, form->Edit1, form->list1};
    form->Show();
    EXPECT_EQ(expected, form->TabSequence());
}

TEST(FormLayout, FormCreateRunsOnceAfterTheControlsAreBound) {
    auto form = MakeTestForm();
    EXPECT_EQ(1, form->createdWithControls);
    form->AfterConstruction();
    EXPECT_EQ(1, std::count(form->events.begin(), form->events.end(), L"create"));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));  // created hidden
}

TEST(FormLayout, AFixedDialogFrameWithCloseButtonAndSystemMenuOnly) {
    auto form = MakeTestForm();
    LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(Application.Handle(), GetWindow(form->Handle(), GW_OWNER));
    EXPECT_EQ(Application.Icon(),
              reinterpret_cast<HICON>(SendMessageW(form->Handle(), WM_GETICON, ICON_BIG, 0)));
}

}  // namespace
}  // namespace bwtest
