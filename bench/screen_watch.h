#pragma once
// The rows of another program's list as its user sees them: the list's area read back
// from the screen over and over from a thread of its own, to tell whether the list ever
// showed its background alone (a frame without its rows) while it was watched.
#include <windows.h>

#include <atomic>
#include <thread>

namespace bench {

class BlankWatch {
public:
    // `list` must show rows now; its background colour is asked for here.
    explicit BlankWatch(HWND list);
    ~BlankWatch();
    BlankWatch(const BlankWatch&) = delete;
    BlankWatch& operator=(const BlankWatch&) = delete;

    // Ends the watch; returns how many times the rows' area turned blank (-1: the screen
    // could not be read, or showed no rows when the watch began).
    int Stop();
    int Samples() const { return samples_; }

private:
    void Run();
    // 1: blank, 0: rows shown, -1: not read.
    int Sample();

    HWND list_;
    COLORREF background_;
    std::atomic<bool> stop_{false};
    int blanks_ = 0;
    int samples_ = 0;
    bool readable_ = true;
    std::thread thread_;
};

}  // namespace bench
