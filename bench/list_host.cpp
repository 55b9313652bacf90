#include "list_host.h"

#include <commctrl.h>

#include <cstdio>

#include "bench_clock.h"
#include "core/errors.h"
#include "shelllist/shell_text.h"

namespace bench {

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeHost() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW type{};
        type.lpfnWndProc = HostProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"BwListBenchHost";
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&type);
        registered = true;
    }
    // The browser window's size and place, the list where the browser window has it.
    return CreateWindowExW(0, L"BwListBenchHost", L"List bench",
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 188, 185, 680, 500, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

ListHost::ListHost() {
    host_ = MakeHost();
    list_.Create(host_, 52, 58, 612, 369);
    list_.MessageHook = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return Hook(message, wParam, lParam, result);
    };
    ShowWindow(host_, SW_SHOW);
    UpdateWindow(host_);
    // The list fills itself (with the Desktop) once its window is first shown.
    const double deadline = NowMs() + 10000;
    while (!list_.ShownFolder() && NowMs() < deadline) Pump(10);
    Paint();
}

ListHost::~ListHost() {
    if (host_) DestroyWindow(host_);
    Pump(0);
}

bool ListHost::Hook(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_NOTIFY) return false;
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == LVN_COLUMNCLICK) ++columnClicks_;
    if (header->code != LVN_GETDISPINFOW || !timeDispInfo_ || inDispInfo_) return false;
    // The list answers the request itself, inside this one, timed.
    const LVITEMW& item = reinterpret_cast<const NMLVDISPINFOW*>(header)->item;
    if (item.iSubItem > 0)
        ++dispInfo_.cells;
    else if (item.mask & ~LVIF_TEXT)
        ++dispInfo_.withImage;
    else
        ++dispInfo_.textOnly;
    inDispInfo_ = true;
    dispInfo_.ms += TimeMs([&] { result = SendMessageW(list_.Handle(), message, wParam, lParam); });
    inDispInfo_ = false;
    return true;
}

void ListHost::Paint() { RedrawWindow(host_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void ListHost::Pump(DWORD ms) {
    const double until = NowMs() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (ms) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (NowMs() < until);
}

void ListHost::Show(const std::wstring& path) {
    list_.Folder.SetPath(bw::ToU16(path));
    Paint();
}

void ListHost::SetStyle(bw::TViewStyle style) {
    list_.SetViewStyle(style);
    Paint();
}

double ListHost::TimeRefill() {
    return TimeMs([&] {
        list_.Refill();
        Paint();
    });
}

double ListHost::TimeRefresh() {
    return TimeMs([&] {
        list_.Refresh();
        Paint();
    });
}

double ListHost::TimeFilter(std::u16string_view filter) {
    return TimeMs([&] {
        list_.SetFileFilter(filter);
        Paint();
    });
}

double ListHost::TimeColumnClick(int column) {
    HWND header = ListView_GetHeader(ListView());
    NMHEADERW click{};
    click.hdr.hwndFrom = header;
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header));
    click.hdr.code = HDN_ITEMCLICKW;
    click.iItem = column;
    click.iButton = 0;
    return TimeMs([&] {
        SendMessageW(ListView(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
        Paint();
    });
}

}  // namespace bench
