// The list scrolls by a line near its edges while something is dragged over it, at most
// once every 200 ms.
#include "shelllist/auto_scroll.h"

#include <windows.h>
#include <commctrl.h>

#include "dragdrop_fixture.h"
#include "shelllist/drop_target.h"

namespace bwtest {
namespace {

class AutoScroll : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        for (int i = 0; i < 120; ++i) MakeFile(At(L"file" + std::to_wstring(1000 + i) + L".txt"));
        Show(Root());
        list.SetViewStyle(bw::vsReport);
        GetClientRect(View(), &client);
    }
    int Top() const { return static_cast<int>(SendMessageW(View(), LVM_GETTOPINDEX, 0, 0)); }
    POINT Screen(int x, int y) const {
        POINT at{x, y};
        ClientToScreen(View(), &at);
        return at;
    }
    RECT client{};
};

TEST_F(AutoScroll, ALineNearTheTopOrBottomAtMostEvery200Ms) {
    bw::ListAutoScroll scroll;
    const int middle = client.right / 2;
    scroll.Track(View(), Screen(middle, client.bottom / 2), 0);
    EXPECT_EQ(Top(), 0);
    scroll.Track(View(), Screen(middle, client.bottom - 20), 10);  // 20 pixels from the bottom
    EXPECT_EQ(Top(), 1);
    scroll.Track(View(), Screen(middle, client.bottom - 5), 209);
    EXPECT_EQ(Top(), 1);
    scroll.Track(View(), Screen(middle, client.bottom - 5), 210);
    EXPECT_EQ(Top(), 2);
    scroll.Track(View(), Screen(middle, client.bottom - 21), 1000);  // just outside the margin
    EXPECT_EQ(Top(), 2);
    scroll.Track(View(), Screen(middle, 19), 1010);
    EXPECT_EQ(Top(), 1);
    scroll.Track(View(), Screen(middle, 20), 2000);
    EXPECT_EQ(Top(), 1);
}

TEST_F(AutoScroll, SidewaysNearTheLeftOrRightEdge) {
    // Narrow enough to scroll sideways in the details view.
    MoveWindow(list.Handle(), 52, 58, 300, 369, TRUE);
    GetClientRect(View(), &client);
    auto left = [&] {
        SCROLLINFO info{sizeof info, SIF_POS};
        GetScrollInfo(View(), SB_HORZ, &info);
        return info.nPos;
    };
    bw::ListAutoScroll scroll;
    const int middle = client.bottom / 2;
    scroll.Track(View(), Screen(client.right - 26, middle), 0);
    const int moved = left();
    EXPECT_GT(moved, 0);
    scroll.Track(View(), Screen(26, middle), 500);  // just outside the left margin
    EXPECT_EQ(left(), moved);
    scroll.Track(View(), Screen(25, middle), 700);
    EXPECT_LT(left(), moved);
}

TEST_F(AutoScroll, ADragHeldNearTheBottomScrollsTheList) {
    auto target = bw::MakeListDropTarget(list);
    auto data = FilesData(Root(), {L"file1000.txt"});
    const POINT bottom = Screen(client.right / 2, client.bottom - 10);
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data.Get(), MK_LBUTTON | MK_CONTROL, POINTL{bottom.x, bottom.y}, &effect);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(PumpUntil(
        [&] {
            effect = DROPEFFECT_COPY;
            target->DragOver(MK_LBUTTON | MK_CONTROL, POINTL{bottom.x, bottom.y}, &effect);
            return Top() >= 3;
        },
        5000));
    EXPECT_GE(GetTickCount() - start, 400u);  // three lines: at 0, 200 and 400 ms
    target->DragLeave();
}

}  // namespace
}  // namespace bwtest
