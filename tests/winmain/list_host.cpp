#include "winmain/list_host.h"

#include <commctrl.h>

#include <algorithm>

#include "core/errors.h"
#include "shelllist/shell_text.h"
#include "winmain/dialog_answerer.h"
#include "winmain/test_files.h"

namespace bwtest {
namespace {

constexpr wchar_t kHostClass[] = L"BwListTestHost";

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND MakeHostWindow(const wchar_t* title, DWORD style, int x, int y, int width, int height) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW type{};
        type.lpfnWndProc = HostProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = kHostClass;
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&type);
        registered = true;
    }
    return CreateWindowExW(0, kHostClass, title, style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

bool ShowListIn(HWND host, bw::TPTShellList& list, int x, int y, int width, int height) {
    list.Create(host, x, y, width, height);
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    return PumpUntil([&] { return list.ShownFolder() != nullptr; }, 10000);
}

std::vector<std::wstring>& RaisedErrors::Messages() {
    static std::vector<std::wstring> messages;
    return messages;
}

int& RaisedErrors::Aborts() {
    static int aborts = 0;
    return aborts;
}

void RaisedErrors::Install() {
    bw::SetExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const bw::Error& e) {
            Messages().push_back(bw::ToWide(e.message()));
        } catch (const bw::Abort&) {
            ++Aborts();
        } catch (...) {
            Messages().push_back(L"(unknown exception)");
        }
    });
}

void RaisedErrors::Clear() {
    Messages().clear();
    Aborts() = 0;
}

void ListHostTest::SetUp() {
    RaisedErrors::Install();
    RaisedErrors::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    MakeDir(folders_);
    root_ = folders_ + L"\\" + std::wstring(name.begin(), name.end());
    RemoveTree(root_);
    MakeDir(root_);

    // The browser window's size and place, the list where the browser window has it.
    host =
        MakeHostWindow(title_.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 188, 185, 680, 500);
    ASSERT_TRUE(host);
    ASSERT_TRUE(ShowListIn(host, list, 52, 58, 612, 369));
}

void ListHostTest::TearDown() {
    if (host) DestroyWindow(host);
    host = nullptr;
    PumpUntil([] { return true; }, 0);
    RemoveTree(root_);
}

int ListHostTest::Row(const std::wstring& name) const {
    for (int i = 0; i < list.ItemCount(); ++i)
        if (bw::ToWide(list.ItemName(i)) == name) return i;
    return -1;
}

void ListHostTest::Select(const std::vector<std::wstring>& names) {
    HWND view = list.ListViewHandle();
    ListView_SetItemState(view, -1, 0, LVIS_SELECTED);
    for (const auto& name : names) {
        const int row = Row(name);
        ASSERT_GE(row, 0) << Narrow(name) << " is not listed";
        ListView_SetItemState(view, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
}

}  // namespace bwtest
