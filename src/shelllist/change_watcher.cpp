#include "shelllist/change_watcher.h"

#include <thread>

#include "core/errors.h"

namespace bw {

WPARAM ChangeWatcher::Watch(const std::wstring& directory, HWND window, UINT message) {
    Stop();
    const WPARAM generation = ++generation_;
    if (directory.empty()) return generation;
    HANDLE change = FindFirstChangeNotificationW(
        directory.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    if (change == INVALID_HANDLE_VALUE) return generation;
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The thread holds an event handle of its own and closes it with the watch: it is let
    // go on Stop rather than waited for (its end, a trip to Wine's server and the thread's
    // detach from every DLL, took 1.5 to 5 ms of each new folder's fill).
    HANDLE stop = nullptr;
    if (!stop_ || !DuplicateHandle(GetCurrentProcess(), stop_, GetCurrentProcess(), &stop, 0, FALSE,
                                   DUPLICATE_SAME_ACCESS)) {
        FindCloseChangeNotification(change);
        if (stop_) CloseHandle(stop_);
        stop_ = nullptr;
        return generation;
    }
    try {
        std::thread([change, stop, window, message, generation] {
            Guarded([&] {
                const HANDLE waits[2] = {stop, change};
                while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
                    PostMessageW(window, message, generation, 0);
                    if (!FindNextChangeNotification(change)) break;
                }
            });
            FindCloseChangeNotification(change);
            CloseHandle(stop);
        }).detach();
    } catch (...) {
        FindCloseChangeNotification(change);
        CloseHandle(stop);
        CloseHandle(stop_);
        stop_ = nullptr;
        throw;
    }
    return generation;
}

// A message the watch posted before it saw the stop is told apart by its generation.
void ChangeWatcher::Stop() {
    if (!stop_) return;
    SetEvent(stop_);
    CloseHandle(stop_);
    stop_ = nullptr;
    ++generation_;
}

}  // namespace bw
