#pragma once
// Another program seen from outside, as its user sees it: its windows, whether they have
// painted what they were given, how many rows its list holds, and whether it answers.
#include <windows.h>

#include <string>

namespace bench {

// The visible windows of one process: its top-level window that holds a list (a list view
// or a list box, the one with the most rows), and whether that window or its list still
// have something to paint.
struct Sight {
    HWND top = nullptr;
    HWND list = nullptr;
    long rows = -1;  // -1: no list, or it did not answer
    bool pending = false;
};

Sight Look(DWORD process);

// Whether the window or the list of `sight` have something to paint now.
bool StillPainting(const Sight& sight);

// The time the window takes to answer a WM_NULL sent from here, in ms (-1: no answer
// within `limitMs`).
double AnswerMs(HWND window, UINT limitMs = 60000);

// Peak memory of a running process, in MB (the peak of its working set).
double PeakMemoryMb(HANDLE process);

}  // namespace bench
