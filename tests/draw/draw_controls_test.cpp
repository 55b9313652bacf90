// The owner-drawn controls in a real window: what reaches the screen, the click rules
// under real mouse input, and the speed button's drop-down menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "forms/draw/explorer_button.h"
#include "forms/draw/fill.h"
#include "forms/draw/group.h"
#include "forms/draw/shape_label.h"
#include "forms/draw/speed_button.h"
#include "forms/form.h"
#include "forms/popup_menu.h"
#include "winmain/dialog_answerer.h"
#include "winmain/pointer_input.h"

namespace {

using namespace bw;
using bwtest::PumpUntil;

constexpr FormDef kForm{.name = "TestForm",
                        .caption = L"draw test",
                        .left = 40,
                        .top = 40,
                        .clientWidth = 400,
                        .clientHeight = 300};
constexpr MenuItemDef kItems[] = {
    {"", L""}, {"First1", L"First"}, {"n1", L"-"}, {"Second1", L"Second"}};
constexpr ControlDef kControls[] = {
    {.name = "PTGroup1", .kind = Kind::Group, .width = 300, .height = 58, .cursor = crHandPoint},
    {.name = "Btn",
     .kind = Kind::ExplorerButton,
     .parent = "PTGroup1",
     .left = 10,
     .top = 6,
     .width = 55,
     .height = 46,
     .font = {L"MS Sans Serif", -11, true},
     .caption = L"Up one",
     .glyph = 101,
     .charSpacing = -1},
    {.name = "Off",
     .kind = Kind::ExplorerButton,
     .parent = "PTGroup1",
     .left = 70,
     .top = 6,
     .width = 55,
     .height = 46,
     .caption = L"Empty Bin",
     .enabled = false,
     .glyph = 101},
    {.name = "shape1",
     .kind = Kind::ShapeLabel,
     .top = 58,
     .width = 52,
     .height = 200,
     .font = {L"Baskerville Old Face", -37, false, clRed},
     .color = clInfoBk,
     .caption = L"Quillmere",
     .textEffect = teRaised,
     .textDepth = 2,
     .angle = 90,
     .shadowDepth = 6,
     .rimWidth = 3,
     .cornerPercent = 50},
    {.name = "Speed",
     .kind = Kind::SpeedButton,
     .left = 100,
     .top = 80,
     .width = 105,
     .height = 32,
     .font = {L"MS Sans Serif", -16, true},
     .caption = L"Hints",
     .glyph = 101,
     .spacing = 2,
     .textEffect = teShadow,
     .popupMenu = "Menu1"},
    {.name = "Menu1", .kind = Kind::PopupMenu, .menuItems = kItems},
};

class TestForm : public TForm {
public:
    TestForm() : TForm(kForm, kControls) {
        Bind(PTGroup1, "PTGroup1");
        Bind(Btn, "Btn");
        Bind(Off, "Off");
        Bind(shape1, "shape1");
        Bind(Speed, "Speed");
        Bind(Menu1, "Menu1");
    }
    TPTGroup* PTGroup1 = nullptr;
    TLMDExplorerButton* Btn = nullptr;
    TLMDExplorerButton* Off = nullptr;
    TLMDShapeLabel* shape1 = nullptr;
    TLMDSpeedButton* Speed = nullptr;
    TPopupMenu* Menu1 = nullptr;
};

// How many pixels of the glyph's red the screen shows in a rectangle of a window's client.
int RedOnScreen(HWND window, const RECT& r) {
    drawtest::Canvas canvas(r.right - r.left, r.bottom - r.top, 0);
    HDC dc = GetDC(window);
    BitBlt(canvas.dc(), 0, 0, canvas.width(), canvas.height(), dc, r.left, r.top, SRCCOPY);
    ReleaseDC(window, dc);
    return canvas.Count(RGB(255, 0, 0));
}

// The colour on the screen at a point of a control's window (its frame included).
COLORREF ScreenPixel(HWND window, int x, int y) {
    HDC dc = GetWindowDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

class DrawControls : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TestForm>();
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return form->Active(); }, 5000));
        UpdateWindow(form->Handle());
        Btn().OnClick = [&](TObject*) {
            ++clicks;
            // What the screen shows while the handler runs.
            pressedWhileRunning =
                ScreenPixel(Group(), 2 + 10, 2 + 6) == GetSysColor(COLOR_BTNSHADOW);
        };
        Btn().OnDblClick = [&](TObject*) { ++doubleClicks; };
        form->Off->OnClick = [&](TObject*) { ++disabledClicks; };
        form->shape1->OnClick = [&](TObject*) { ++shapeClicks; };
        MoveTo(form->Handle(), 390, 290);  // away from every control
    }
    void TearDown() override { form.reset(); }

    TLMDExplorerButton& Btn() { return *form->Btn; }
    HWND Group() { return form->PTGroup1->Handle(); }

    // Real input, as the user gives it: the system makes double-clicks and capture.
    static void Send(DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
    void MoveTo(HWND window, int x, int y) {
        POINT p{x, y};
        ClientToScreen(window, &p);
        SetCursorPos(p.x, p.y);
        Settle();
    }
    void Press() { Send(MOUSEEVENTF_LEFTDOWN), Settle(); }
    void Release() { Send(MOUSEEVENTF_LEFTUP), Settle(); }
    void Click() { Press(), Release(); }
    // Lets the input arrive and be handled.
    static void Settle() {
        DWORD start = GetTickCount();
        PumpUntil([&] { return GetTickCount() - start > 60; }, 1000);
    }

    std::unique_ptr<TestForm> form;
    int clicks = 0, doubleClicks = 0, disabledClicks = 0, shapeClicks = 0;
    bool pressedWhileRunning = false;
};

TEST_F(DrawControls, StripFrameAndButtonsOnScreen) {
    HWND group = Group();
    RECT r;
    GetWindowRect(group, &r);
    const int W = r.right - r.left, H = r.bottom - r.top;
    ASSERT_EQ(W, 300);
    RECT client;
    GetClientRect(group, &client);
    EXPECT_EQ(client.right, W - 4);  // the frame lies outside the client area
    EXPECT_EQ(ScreenPixel(group, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(group, W - 2, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(group, 1, H - 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(group, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ScreenPixel(group, W - 1, H - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ScreenPixel(group, W - 1, 0), GetSysColor(COLOR_BTNFACE));
    // The button at rest is flat: the strip shows at its corner, its glyph is grey.
    EXPECT_EQ(ScreenPixel(group, 2 + 10, 2 + 6), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Btn().State(), draw::ButtonState::Rest);
    EXPECT_EQ(form->Off->State(), draw::ButtonState::Disabled);
}

TEST_F(DrawControls, HotWhileTheMouseIsOverAndPressedWhileHeld) {
    const RECT button = Btn().BoundsRect();
    EXPECT_EQ(RedOnScreen(Group(), button), 0);  // the grey rendition at rest
    MoveTo(Group(), 10 + 27, 6 + 20);
    EXPECT_EQ(Btn().State(), draw::ButtonState::Hot);
    UpdateWindow(Group());
    EXPECT_EQ(ScreenPixel(Group(), 2 + 10, 2 + 6), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(RedOnScreen(Group(), button), 4);  // full colour
    Press();
    EXPECT_EQ(Btn().State(), draw::ButtonState::Pressed);
    MoveTo(Group(), 200, 20);  // held, but off the button
    EXPECT_EQ(Btn().State(), draw::ButtonState::Rest);
    MoveTo(Group(), 10 + 27, 6 + 20);
    EXPECT_EQ(Btn().State(), draw::ButtonState::Pressed);
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pressedWhileRunning);
    EXPECT_EQ(Btn().State(), draw::ButtonState::Hot);

    // Over the button of a window that is not active: no raised edge.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(PumpUntil([&] { return !form->Active(); }, 5000));
    MoveTo(Group(), 200, 20);
    MoveTo(Group(), 10 + 27, 6 + 20);
    EXPECT_EQ(Btn().State(), draw::ButtonState::Rest);
    DestroyWindow(other);
}

TEST_F(DrawControls, ClickRules) {
    MoveTo(Group(), 10 + 27, 6 + 20);
    Press();
    MoveTo(Group(), 200, 20);
    Release();
    EXPECT_EQ(clicks, 0) << "released off the button";

    MoveTo(Group(), 200, 20);
    Press();
    MoveTo(Group(), 10 + 27, 6 + 20);
    Release();
    EXPECT_EQ(clicks, 0) << "pressed off the button";

    // Press and release queued together: no paint comes between them on its own, so
    // the pressed look shows during the handler only if the button draws it first.
    Send(MOUSEEVENTF_LEFTDOWN), Send(MOUSEEVENTF_LEFTUP);
    Send(MOUSEEVENTF_LEFTDOWN), Send(MOUSEEVENTF_LEFTUP);
    Settle();
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(clicks, 2) << "a double-click gives two clicks";
    EXPECT_TRUE(pressedWhileRunning);

    MoveTo(Group(), 70 + 27, 6 + 20);
    Click();
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_EQ(clicks, 2);

    // The label's corner lies outside its shape and shadow, and still counts.
    MoveTo(form->Handle(), 51, 58);
    Click();
    EXPECT_EQ(shapeClicks, 1);
}

// Answers the drop-down menu from inside its modal loop, with a click on Btn queued
// behind the answer that must be thrown away when the menu closes.
struct MenuAnswer {
    std::vector<std::string>* log;
    HWND form, group;
    TLMDSpeedButton* button;
} menuAnswer;

void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;
    KillTimer(nullptr, id);
    RECT r;
    GetWindowRect(menu, &r);
    RECT b = menuAnswer.button->BoundsRect();
    POINT corner{b.left, b.bottom};
    ClientToScreen(menuAnswer.form, &corner);
    menuAnswer.log->push_back(std::string("open") +
                              (menuAnswer.button->Pressed() ? " pressed" : "") +
                              (r.left == corner.x && r.top == corner.y ? " at corner" : ""));
    // Real input, taken in order: the keys choose "First" and end the menu's loop; the
    // click on Btn after them is still queued when the menu has closed.
    std::vector<INPUT> input;
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        INPUT in{INPUT_KEYBOARD};
        in.ki.wVk = key;
        input.push_back(in);
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(in);
    }
    POINT target{10 + 27, 6 + 20};
    ClientToScreen(menuAnswer.group, &target);
    input.push_back(bwtest::PointerMove(target));
    for (DWORD flags : {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        INPUT in{INPUT_MOUSE};
        in.mi.dwFlags = flags;
        input.push_back(in);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

TEST_F(DrawControls, DropDownMenuRunsTheItemAfterClosingWithoutAClick) {
    TLMDSpeedButton& speed = *form->Speed;
    int speedClicks = 0;
    speed.OnClick = [&](TObject*) { ++speedClicks; };
    std::vector<std::string> log;
    auto menuShowing = [] {
        HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
    };
    form->Find<TMenuItem>("First1").OnClick = [&](TObject*) {
        log.push_back(std::string("First") + (menuShowing() ? " menu up" : "") +
                      (speed.Pressed() ? " pressed" : ""));
    };
    form->Find<TMenuItem>("Second1").OnClick = [&](TObject*) { log.push_back("Second"); };

    menuAnswer = {&log, form->Handle(), Group(), &speed};
    UINT_PTR timer = SetTimer(nullptr, 0, 100, AnswerMenu);
    MoveTo(form->Handle(), 100 + 50, 80 + 16);
    Press();
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 2; }, 5000)) << log.size();
    KillTimer(nullptr, timer);
    Settle();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "open pressed at corner");
    EXPECT_EQ(log[1], "First");  // after the menu closed, the button raised again
    EXPECT_FALSE(speed.Pressed());
    EXPECT_EQ(speedClicks, 0);
    EXPECT_EQ(clicks, 0) << "the click queued while the menu was up reached Btn";
}

}  // namespace
