#pragma once
// The steps app_bench drives a running Binwise through, each by real input (the mouse
// moved and clicked as a user would), timed from the input until the window shows the
// outcome painted. A step is a text:
//
//   dbl:NAME:ROWS     double-click the row named NAME; done when the list holds ROWS rows
//   up:ROWS           click Up one
//   nav:INDEX:ROWS    open the navigation box and click its entry INDEX
//   view:BUTTON       click a view button (licons, sicon, list, details); done when the
//                     list has the new style and is painted; the list's rows are watched
//                     on the screen meanwhile for a frame that shows them blank
//   sort:COLUMN       click the header of COLUMN (details view); done when the rows have
//                     another order and are painted
//   bin:ROWS          click Open Bin
//   empty             click Empty Bin; done when the shell's confirmation is painted (it
//                     is then answered No)
//   add:PATH:ROWS     make the file PATH from here; done when the list holds ROWS rows,
//                     less the list's watching delay
//   recycle:DIR:COUNT recycle COUNT files of DIR at once through the shell from here; done
//                     when the list holds COUNT rows fewer, less the watching delay
//
// ROWS "~" means "another count than before".
#include <windows.h>

#include <string>

namespace bench {

struct StepResult {
    std::string name;
    double ms = -1;  // -1: the outcome did not come
    // View styles: how many times the list showed its background without its rows on the
    // screen between the click and the new style painted (-1: not watched).
    int blankFrames = -1;
    int screenSamples = 0;
};

StepResult RunStep(const PROCESS_INFORMATION& process, HWND top, const std::wstring& step);

}  // namespace bench
