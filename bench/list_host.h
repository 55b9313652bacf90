#pragma once
// A shell list in a visible top-level window, as the browser window hosts it, with the
// operations the benchmark times. Every timed operation ends when the list's window and
// its children have painted (the first screen of rows with names and icons).
#include <windows.h>

#include <string>

#include "shelllist/shell_list.h"

namespace bench {

class ListHost {
public:
    ListHost();
    ~ListHost();
    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;

    bw::TPTShellList& List() { return list_; }
    HWND ListView() const { return list_.ListViewHandle(); }

    // Shows the folder (a full refill) and paints.
    void Show(const std::wstring& path);
    void SetStyle(bw::TViewStyle style);
    // Paints what is pending now, the list's window and all its children.
    void Paint();
    // Runs the window's messages for a while (change notifications, timers).
    void Pump(DWORD ms);

    double TimeRefill();
    double TimeRefresh();
    double TimeFilter(std::u16string_view filter);
    // A click on the details header's column, delivered as the header delivers one.
    double TimeColumnClick(int column);
    int ColumnClicksSeen() const { return columnClicks_; }

    // With timing on, the list's answers to the ListView's display requests (names, icons,
    // cells) are counted and timed; off for the measures themselves.
    struct DispInfoCost {
        int textOnly = 0;  // requests for the text alone (label measuring)
        int withImage = 0;
        int cells = 0;  // details columns after the name
        double ms = 0;
    };
    void TimeDispInfo(bool on) { timeDispInfo_ = on; }
    DispInfoCost& DispInfo() { return dispInfo_; }

private:
    bool Hook(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND host_ = nullptr;
    bw::TPTShellList list_;
    int columnClicks_ = 0;
    bool timeDispInfo_ = false;
    bool inDispInfo_ = false;
    DispInfoCost dispInfo_;
};

}  // namespace bench
