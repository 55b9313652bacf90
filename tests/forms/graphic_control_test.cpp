// Windowless controls: painted by their parent in creation order, hit-tested by it for
// the mouse, with their own cursor or the parent's.
#include <gtest/gtest.h>

#include "test_form.h"
#include "test_util.h"

namespace bwtest {
namespace {

using namespace bw;

class GraphicControls : public ::testing::Test {
protected:
    void SetUp() override {
        form = MakeTestForm();
        form->Show();
        Pump();
        for (TProbe* p : {form->G1, form->G2, form->G3}) p->log.clear();
        form->events.clear();
    }
    void Send(UINT msg, int x, int y, WPARAM keys) {
        SendMessageW(form->Host->Handle(), msg, keys, MAKELPARAM(x, y));
    }
    void ClickAt(int x, int y) {
        Send(WM_MOUSEMOVE, x, y, 0);
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y, 0);
    }
    // The handlers' record without the host's mouse moves.
    std::vector<std::wstring> Clicks() const {
        auto events = form->events;
        std::erase_if(events, [](const std::wstring& e) { return e.starts_with(L"Host"); });
        return events;
    }
    static std::vector<std::wstring> Without(std::vector<std::wstring> log, const wchar_t* w) {
        std::erase(log, std::wstring(w));
        return log;
    }
    std::unique_ptr<TTestForm> form;
};

TEST_F(GraphicControls, LaterOnesArePaintedOverEarlierOnesInTheirOwnCoordinates) {
    // G1 (red) at 10..70, G2 (blue) at 50..110, G3 (yellow, disabled) at 90..130.
    Snapshot shot(form->Host->Handle());
    EXPECT_EQ(RGB(255, 0, 0), shot.Pixel(20, 20));
    EXPECT_EQ(RGB(0, 0, 255), shot.Pixel(60, 20));     // G2 over G1
    EXPECT_EQ(RGB(255, 255, 0), shot.Pixel(100, 20));  // G3 over G2, disabled or not
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), shot.Pixel(200, 30));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), shot.Pixel(0, 0));  // the host's lowered bevel
    RECT own{0, 0, 60, 30};
    EXPECT_TRUE(EqualRect(&own, &form->G2->paintedRect));
    EXPECT_EQ(50, form->G2->paintOrigin.x);
    EXPECT_EQ(10, form->G2->paintOrigin.y);
}

TEST_F(GraphicControls, TheTopmostEnabledControlUnderTheMouseGetsTheClick) {
    ClickAt(60, 20);  // G1 and G2 overlap: G2 lies above
    EXPECT_EQ((std::vector<std::wstring>{L"G2 click"}), Clicks());
    EXPECT_EQ(10, form->G2->lastDown.x);  // in G2's own coordinates
    EXPECT_EQ(10, form->G2->lastDown.y);
    EXPECT_TRUE(Without(form->G1->log, L"paint").empty());

    form->events.clear();
    ClickAt(100, 20);  // G3 lies above G2 here but is disabled: G2 gets it
    EXPECT_EQ((std::vector<std::wstring>{L"G2 click"}), Clicks());
    EXPECT_EQ(50, form->G2->lastDown.x);
    form->events.clear();
    ClickAt(120, 20);  // only the disabled G3: the host itself
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(Without(form->G3->log, L"paint").empty());
}

TEST_F(GraphicControls, AClickNeedsThePressAndTheReleaseOnTheControl) {
    Send(WM_MOUSEMOVE, 20, 20, 0);
    Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);  // on G1
    Send(WM_MOUSEMOVE, 200, 40, MK_LBUTTON);   // the mouse stays captured by G1
    Send(WM_LBUTTONUP, 200, 40, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"enter", L"down", L"up", L"leave"}),
              Without(form->G1->log, L"paint"));

    Send(WM_MOUSEMOVE, 200, 40, 0);
    Send(WM_LBUTTONDOWN, 200, 40, MK_LBUTTON);  // on the host itself
    Send(WM_LBUTTONUP, 20, 20, 0);              // released over G1
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(GraphicControls, ADoubleClickGivesTwoClicks) {
    Send(WM_MOUSEMOVE, 20, 20, 0);
    Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    Send(WM_LBUTTONUP, 20, 20, 0);
    Send(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
    Send(WM_LBUTTONUP, 20, 20, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"G1 click", L"G1 click"}), Clicks());
    EXPECT_EQ(
        (std::vector<std::wstring>{L"enter", L"down", L"up", L"click", L"double", L"up", L"click"}),
        Without(form->G1->log, L"paint"));
}

TEST_F(GraphicControls, EnterAndLeaveFollowTheMouse) {
    Send(WM_MOUSEMOVE, 20, 20, 0);
    Send(WM_MOUSEMOVE, 25, 20, 0);
    Send(WM_MOUSEMOVE, 60, 20, 0);
    Send(WM_MOUSEMOVE, 200, 40, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"enter", L"leave"}), Without(form->G1->log, L"paint"));
    EXPECT_EQ((std::vector<std::wstring>{L"enter", L"leave"}), Without(form->G2->log, L"paint"));
    // Movement over no windowless control is the host's own.
    ASSERT_FALSE(form->events.empty());
    EXPECT_EQ(L"Host move 200,40", form->events.back());
}

TEST_F(GraphicControls, TheCursorIsTheControlsOwnOrItsParents) {
    HWND host = form->Host->Handle();
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    EXPECT_EQ(hand, CursorOver(host, {20, 20}));  // G1 sets none: the host's hand
    EXPECT_EQ(LoadCursorW(nullptr, IDC_CROSS), CursorOver(host, {60, 20}));  // G2's own
    EXPECT_EQ(hand, CursorOver(host, {120, 20}));  // G3 is disabled: the host's
    EXPECT_EQ(hand, CursorOver(host, {200, 40}));
}

TEST_F(GraphicControls, HiddenOnesAreNeitherPaintedNorHit) {
    form->G2->SetVisible(false);
    Snapshot shot(form->Host->Handle());
    EXPECT_EQ(RGB(255, 0, 0), shot.Pixel(60, 20));
    ClickAt(60, 20);
    EXPECT_EQ((std::vector<std::wstring>{L"G1 click"}), Clicks());
}

}  // namespace
}  // namespace bwtest
