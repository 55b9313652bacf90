#pragma once
// Keeps the list view scrolled where it was while a refresh remaps its rows.
// Wine's list view scrolls to the focused row whenever a row is given the focus, and in
// the icon views whenever the row count changes (it drops LVSICF_NOSCROLL there), where
// Windows leaves the list where the user scrolled it. Only under Wine; a no-op on Windows.
#include <windows.h>

namespace bw {

class KeptScroll {
public:
    explicit KeptScroll(HWND list);
    // Scrolls back to where the list was, if it moved.
    ~KeptScroll();
    KeptScroll(const KeptScroll&) = delete;
    KeptScroll& operator=(const KeptScroll&) = delete;

private:
    HWND list_;
    int horizontal_ = 0, vertical_ = 0;  // the scroll bars' positions, in the bars' units
};

}  // namespace bw
