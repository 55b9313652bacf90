// From a window to the control behind it, and the subclassing that routes a system
// control's messages through the layer, also when the control lets its window go.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "forms/definition.h"
#include "test_form.h"
#include "test_util.h"

namespace bwtest {
namespace {

using namespace bw;

// Takes over a window made elsewhere, subclassed, and lets it go when destroyed; counts
// the messages it sees.
class TAttached : public TWinControl {
public:
    TAttached(TWinControl& parent, const ControlDef& def, HWND window) : TWinControl(parent, def) {
        AttachHandle(window, true);
    }
    ~TAttached() override { DetachHandle(); }
    int seen = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SETTEXT) ++seen;
        return TWinControl::WndProc(msg, wParam, lParam);
    }
};

// A second subclass put on top of the layer's, the classic way, as other code might.
WNDPROC gBelow = nullptr;
int gOuterSeen = 0;
LRESULT CALLBACK Outer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTEXT) ++gOuterSeen;
    return CallWindowProcW(gBelow, hwnd, msg, wParam, lParam);
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    return text;
}

HWND MakeEdit(HWND parent) {
    return CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

const ControlDef kAttachedDef{.name = "attached", .left = 0, .top = 0, .width = 50, .height = 20};

TEST(WindowLookup, EachWindowLeadsToItsControlUntilItIsGone) {
    auto form = MakeTestForm();
    HWND formWindow = form->Handle(), ext = form->Ext->Handle(), strip = form->Strip->Handle();
    EXPECT_EQ(form.get(), TWinControl::FromHandle(formWindow));  // the layer's own class
    EXPECT_EQ(form->Ext, TWinControl::FromHandle(ext));          // a system class, subclassed
    EXPECT_EQ(form->Strip, TWinControl::FromHandle(strip));
    // Windows the system controls make inside themselves are no control's.
    EXPECT_EQ(nullptr, TWinControl::FromHandle(form->Ext->EditHandle()));
    EXPECT_EQ(nullptr, TWinControl::FromHandle(GetDesktopWindow()));
    EXPECT_EQ(nullptr, TWinControl::FromHandle(nullptr));
    // The combo box still answers through the subclass: the entries are its own.
    EXPECT_GT(form->Ext->Items.Count(), 0);
    form.reset();
    EXPECT_FALSE(IsWindow(ext));
    EXPECT_EQ(nullptr, TWinControl::FromHandle(formWindow));
    EXPECT_EQ(nullptr, TWinControl::FromHandle(ext));
    EXPECT_EQ(nullptr, TWinControl::FromHandle(strip));
}

TEST(WindowLookup, AControlThatLetsItsWindowGoLeavesItWorking) {
    auto form = MakeTestForm();
    struct Case {
        const char* name;
        bool outer;  // another subclass sits on top of the layer's when the control goes
    };
    for (const Case c : {Case{"alone", false}, Case{"under another subclass", true}}) {
        SCOPED_TRACE(c.name);
        HWND edit = MakeEdit(form->Handle());
        ASSERT_NE(nullptr, edit);
        const LONG_PTR classProc = GetWindowLongPtrW(edit, GWLP_WNDPROC);
        auto control = std::make_unique<TAttached>(*form, kAttachedDef, edit);
        EXPECT_EQ(control.get(), TWinControl::FromHandle(edit));
        SetWindowTextW(edit, L"one");
        EXPECT_EQ(1, control->seen);
        EXPECT_EQ(L"one", TextOf(edit));
        gOuterSeen = 0;
        if (c.outer) {
            gBelow = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Outer)));
        }
        control.reset();
        EXPECT_EQ(nullptr, TWinControl::FromHandle(edit));
        // The window keeps its own behaviour; an outer subclass still sees its messages.
        SetWindowTextW(edit, L"two");
        EXPECT_EQ(L"two", TextOf(edit));
        SendMessageW(edit, EM_SETLIMITTEXT, 7, 0);  // only the edit class answers these
        EXPECT_EQ(7, SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
        EXPECT_EQ(c.outer ? 1 : 0, gOuterSeen);
        if (!c.outer) {
            EXPECT_EQ(classProc, GetWindowLongPtrW(edit, GWLP_WNDPROC));
        }
        EXPECT_TRUE(DestroyWindow(edit));
    }
}

}  // namespace
}  // namespace bwtest
