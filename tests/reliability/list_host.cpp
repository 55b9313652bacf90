#include "list_host.h"
// The common-control header needs windows.h (from list_host.h) before it.
#include <commctrl.h>

#include "winmain/dialog_answerer.h"
#include "winmain/list_host.h"

namespace reltest {

ListHost::ListHost() : list_(std::make_unique<bw::TPTShellList>()) {
    window_ = bwtest::MakeHostWindow(L"Reliability host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     188, 185, 680, 500);
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 93, 30, 91, 21,
                            window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    list_->Create(window_, 52, 58, 612, 369);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    bwtest::PumpUntil([&] { return list_->ShownFolder() != nullptr; }, 10000);
}

ListHost::~ListHost() {
    list_.reset();
    if (window_) DestroyWindow(window_);
    bwtest::PumpUntil([] { return true; }, 0);
}

void ListHost::FocusList() {
    SetForegroundWindow(window_);
    SetFocus(View());
}

void ListHost::FocusElsewhere() {
    SetForegroundWindow(window_);
    SetFocus(edit_);
}

bool ListHost::ListHasFocus() const { return GetFocus() == View(); }

std::vector<std::wstring> ListHost::RowTexts() const {
    std::vector<std::wstring> rows;
    const int count = ListView_GetItemCount(View());
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH + 1] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = MAX_PATH + 1;
        SendMessageW(View(), LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
        rows.emplace_back(text);
    }
    return rows;
}

}  // namespace reltest
