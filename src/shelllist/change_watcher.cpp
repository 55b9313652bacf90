#include "shelllist/change_watcher.h"

#include <thread>

#include "core/errors.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// Under Wine, closing a change notification takes its server out of the folder's inotify
// watch, which here took 0.3 to 22 ms (10 ms in half the trials), and Wine's server
// answers no other call of any thread meanwhile: the window's own thread stalled with it,
// in the middle of the next folder's fill. So the last watch that is over keeps its handle
// that much longer, and closes it once the new folder is shown; one that is still waiting
// when another watch ends closes at once.
constexpr DWORD kWineCloseDelayMs = 1500;

HANDLE CopyOf(HANDLE handle) {
    HANDLE copy = nullptr;
    if (!handle || !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0,
                                    FALSE, DUPLICATE_SAME_ACCESS))
        return nullptr;
    return copy;
}

void Close(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

ChangeWatcher::~ChangeWatcher() {
    Stop();
    if (lingering_) SetEvent(lingering_);
    Close(lingering_);
}

WPARAM ChangeWatcher::Watch(const std::wstring& directory, HWND window, UINT message) {
    Stop();
    const WPARAM generation = ++generation_;
    if (directory.empty()) return generation;
    HANDLE change = FindFirstChangeNotificationW(
        directory.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
    if (change == INVALID_HANDLE_VALUE) return generation;
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (RunningOnWine()) closeNow_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The thread holds event handles of its own and closes them with the watch: it is let
    // go on Stop rather than waited for (its end, a trip to Wine's server and the thread's
    // detach from every DLL, took 1.5 to 5 ms of each new folder's fill).
    HANDLE stop = CopyOf(stop_);
    HANDLE closeNow = CopyOf(closeNow_);
    if (!stop || (RunningOnWine() && !closeNow)) {
        FindCloseChangeNotification(change);
        Close(stop);
        Close(closeNow);
        Close(stop_);
        Close(closeNow_);
        return generation;
    }
    try {
        std::thread([change, stop, closeNow, window, message, generation] {
            Guarded([&] {
                const HANDLE waits[2] = {stop, change};
                while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
                    PostMessageW(window, message, generation, 0);
                    if (!FindNextChangeNotification(change)) break;
                }
            });
            if (closeNow) WaitForSingleObject(closeNow, kWineCloseDelayMs);
            FindCloseChangeNotification(change);
            CloseHandle(stop);
            if (closeNow) CloseHandle(closeNow);
        }).detach();
    } catch (...) {
        FindCloseChangeNotification(change);
        CloseHandle(stop);
        if (closeNow) CloseHandle(closeNow);
        Close(stop_);
        Close(closeNow_);
        throw;
    }
    return generation;
}

// A message the watch posted before it saw the stop is told apart by its generation.
void ChangeWatcher::Stop() {
    if (!stop_) return;
    SetEvent(stop_);
    Close(stop_);
    ++generation_;
    // The watch before this one closes its handle now, if it still holds it.
    if (lingering_) SetEvent(lingering_);
    Close(lingering_);
    lingering_ = closeNow_;
    closeNow_ = nullptr;
}

}  // namespace bw
