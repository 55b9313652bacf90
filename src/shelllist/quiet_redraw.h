#pragma once
// A change of the list view's rows, states or style shown in one repaint, when it is over.
// Bulk changes of rows and states run with redrawing off: under Wine every row whose state
// changes otherwise repaints on its own (select-all of 100,000 rows: 18 s against 0.05 s).
#include <windows.h>

#include <optional>
#include <vector>

namespace bw {

class QuietRedraw {
public:
    // What the change can alter on screen: the rows alone (the header stays as it is), or
    // the whole list (a new view style).
    enum class Scope { Rows, Whole };

    QuietRedraw(HWND list, Scope scope);
    ~QuietRedraw();
    // The list view redraws again (it arranges its rows and sets its scroll bars) while
    // nothing is painted yet: what is done from here on shows in the same repaint.
    void ResumeList();
    // The rows on screen show what they showed, where they showed it, but at `places`
    // (client coordinates): under Wine only these, what was already waiting and a changed
    // frame are repainted.
    void RepaintOnly(std::vector<RECT> places) { onlyPlaces_ = std::move(places); }

    QuietRedraw(const QuietRedraw&) = delete;
    QuietRedraw& operator=(const QuietRedraw&) = delete;

private:
    struct Bars {
        DWORD shown = 0;  // WS_HSCROLL, WS_VSCROLL
        SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_ALL};
        SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_ALL};
        bool operator==(const Bars& other) const;
    };
    static Bars BarsOf(HWND list);
    HWND VisibleHeader() const;
    void RepaintAfterwards();

    HWND list_;
    Scope scope_;
    bool frozen_ = false;  // the window's own redraw switch is off as well
    bool listResumed_ = false;
    std::optional<std::vector<RECT>> onlyPlaces_;  // none: every row is repainted
    Bars bars_;
    // What was waiting to be painted when the change began (client coordinates).
    HRGN pendingList_ = nullptr;
    HRGN pendingHeader_ = nullptr;
};

}  // namespace bw
