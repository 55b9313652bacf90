#pragma once
// The windows as the program makes them: a stand-in browser window first (so that it is
// the main form and closing the others only hides them), then the About and the Hints
// window, once per test program. Plus a client-area capture for pixel checks.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "forms/form.h"

namespace infotest {

// Makes the three windows on first use.
void MakeWindows();

// The client area of a form as it paints itself (WM_PRINTCLIENT into a memory bitmap).
class Capture {
public:
    explicit Capture(const bw::TForm& form);
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace infotest
