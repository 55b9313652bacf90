#include "shelllist/change_watcher.h"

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
    if (!stop_) {
        FindCloseChangeNotification(change);
        return generation;
    }
    HANDLE stop = stop_;
    thread_ = std::thread([change, stop, window, message, generation] {
        Guarded([&] {
            const HANDLE waits[2] = {stop, change};
            while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
                PostMessageW(window, message, generation, 0);
                if (!FindNextChangeNotification(change)) break;
            }
        });
        FindCloseChangeNotification(change);
    });
    return generation;
}

void ChangeWatcher::Stop() {
    if (stop_) SetEvent(stop_);
    if (thread_.joinable()) thread_.join();
    if (stop_) CloseHandle(stop_);
    stop_ = nullptr;
}

}  // namespace bw
