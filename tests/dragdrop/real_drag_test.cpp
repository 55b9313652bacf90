// A drag as the user makes it: real mouse input (and Esc) from a second thread while the
// list runs the drag, from one list onto another one showing another folder.
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <thread>

#include "dragdrop_fixture.h"
#include "shelllist/shell_text.h"
#include "winmain/pointer_input.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

POINT Centre(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT at{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &at);
    return at;
}

void Button(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void Key(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// The user's hand: button down on `from`, small moves past the drag threshold, then in
// steps to `to`, where the button is let go (or Esc pressed first).
class Hand {
public:
    Hand(POINT from, POINT to, bool right, bool escape = false) {
        worker_ = std::thread([=, this] {
            MovePointerTo(from);
            Sleep(100);
            Button(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
            Sleep(100);
            for (int step : {2, 5, 10, 20}) {
                MovePointerTo(POINT{from.x + step, from.y + step});
                Sleep(40);
            }
            for (int i = 1; i <= 10; ++i) {
                MovePointerTo(
                    POINT{from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
                Sleep(40);
            }
            Sleep(200);
            if (escape) {
                Key(VK_ESCAPE, false);
                Key(VK_ESCAPE, true);
                Sleep(200);
            }
            Button(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
            done_ = true;
        });
    }
    ~Hand() { worker_.join(); }
    bool Done() const { return done_; }

private:
    std::atomic<bool> done_{false};
    std::thread worker_;
};

class RealDrag : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        source = At(L"source");
        destination = At(L"destination");
        MakeDir(source);
        MakeDir(destination);
        MakeFile(At(L"source\\dragged.txt"));
        MakeFile(At(L"source\\stays.txt"));
        Show(source);
        other = MakeHostWindow(L"Drop here", WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 880, 185,
                               380, 500);
        ASSERT_TRUE(other);
        ASSERT_TRUE(ShowListIn(other, otherList, 0, 0, 360, 460));
        otherList.Folder.SetPath(bw::ToU16(destination));
        SetForegroundWindow(host);
        PumpUntil([] { return false; }, 200);
    }
    void TearDown() override {
        if (other) DestroyWindow(other);
        other = nullptr;
        DragDropTest::TearDown();
    }

    std::wstring source, destination;
    HWND other = nullptr;
    bw::TPTShellList otherList;
};

TEST_F(RealDrag, WithTheLeftButtonOntoAnotherFolderMovesTheItemThere) {
    Hand hand(OnItem(L"dragged.txt"), Centre(otherList.ListViewHandle()), false);
    ASSERT_TRUE(PumpUntil([&] { return hand.Done() && !list.Dragging(); }, 15000));
    PumpUntil([&] { return Row(L"dragged.txt") < 0; }, 3000);
    EXPECT_THAT(NamesIn(destination), ElementsAre(L"dragged.txt"));
    EXPECT_THAT(NamesIn(source), ElementsAre(L"stays.txt"));
    EXPECT_LT(Row(L"dragged.txt"), 0);  // the list looked again after the drag
    EXPECT_GE(Row(L"stays.txt"), 0);
}

TEST_F(RealDrag, WithTheRightButtonTheMenuOffersACopy) {
    MenuDriver driver({MenuDriver::Char(L'c')});  // "&Copy Here"
    Hand hand(OnItem(L"dragged.txt"), Centre(otherList.ListViewHandle()), true);
    ASSERT_TRUE(PumpUntil([&] { return hand.Done() && !list.Dragging(); }, 15000));
    EXPECT_TRUE(driver.Seen());
    EXPECT_THAT(NamesIn(destination), ElementsAre(L"dragged.txt"));
    EXPECT_THAT(NamesIn(source), ElementsAre(L"dragged.txt", L"stays.txt"));
}

TEST_F(RealDrag, EscCancelsTheDrag) {
    bool started = false;
    auto drag = list.OnBeginDrag;
    list.OnBeginDrag = [&](bw::TPTShellList* dragged, bool right) {
        started = true;
        drag(dragged, right);
    };
    Hand hand(OnItem(L"dragged.txt"), Centre(otherList.ListViewHandle()), false, true);
    ASSERT_TRUE(PumpUntil([&] { return hand.Done() && !list.Dragging(); }, 15000));
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(started);
    EXPECT_THAT(NamesIn(destination), IsEmpty());
    EXPECT_THAT(NamesIn(source), ElementsAre(L"dragged.txt", L"stays.txt"));
}

}  // namespace
}  // namespace bwtest
