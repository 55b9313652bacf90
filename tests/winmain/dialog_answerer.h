#pragma once
// Answers the shell's confirmation dialogs from a second thread while the thread under
// test sits in the shell's modal loop, as a user would.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace bwtest {

struct SeenDialog {
    std::wstring title;
    std::vector<std::wstring> texts;  // the texts of its Static controls
};

class DialogAnswerer {
public:
    // Watches the windows of thread `guiThread` (default: the calling thread) and presses
    // `button` (IDYES, IDNO, IDOK...) in every visible #32770 dialog that appears.
    explicit DialogAnswerer(int button, DWORD guiThread = GetCurrentThreadId());
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // The dialogs answered so far.
    std::vector<SeenDialog> Seen() const;
    int Count() const;

private:
    void Run();
    int button_;
    DWORD thread_;
    std::atomic<bool> stop_{false};
    mutable CRITICAL_SECTION lock_;
    std::vector<SeenDialog> seen_;
    std::thread worker_;
};

// Pumps messages on the calling thread until pred() is true or timeoutMs passes.
template <class Pred>
bool PumpUntil(Pred pred, DWORD timeoutMs = 10000) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (pred()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace bwtest
