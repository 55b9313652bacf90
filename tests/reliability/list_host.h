#pragma once
// A real shell list view in a top-level window, beside an edit box that can take the
// keyboard focus away from it, as the browser window's boxes do.
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shelllist/shell_list.h"

namespace reltest {

class ListHost {
public:
    ListHost();
    ~ListHost();
    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;

    bw::TPTShellList& List() { return *list_; }
    HWND Window() const { return window_; }
    HWND View() const { return list_->ListViewHandle(); }

    // The keyboard focus in the list, or in the edit box beside it.
    void FocusList();
    void FocusElsewhere();
    bool ListHasFocus() const;

    // The rows as the ListView shows them: for rows not yet drawn that is the item's name
    // in its folder, cheap even for ten thousand rows.
    std::vector<std::wstring> RowTexts() const;

private:
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
    std::unique_ptr<bw::TPTShellList> list_;
};

}  // namespace reltest
