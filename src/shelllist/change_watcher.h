#pragma once
// Watches one directory (not its subdirectories) for files and folders being created,
// deleted or renamed, on a background thread that only posts a message to a window and
// ends on its own once told to stop.
#include <windows.h>

#include <string>

namespace bw {

class ChangeWatcher {
public:
    ChangeWatcher() = default;
    ~ChangeWatcher();
    ChangeWatcher(const ChangeWatcher&) = delete;
    ChangeWatcher& operator=(const ChangeWatcher&) = delete;

    // Watches `directory` instead of whatever was watched before; each change posts
    // `message` to `window` with wParam = the generation returned here, so a message from
    // an earlier watch can be told apart. An empty directory watches nothing.
    WPARAM Watch(const std::wstring& directory, HWND window, UINT message);
    void Stop();
    WPARAM Generation() const { return generation_; }

private:
    HANDLE stop_ = nullptr;
    // Under Wine: set, the watch's thread closes its handle at once once the watch is over
    // (see change_watcher.cpp); `lingering_` is that of the last watch that is over.
    HANDLE closeNow_ = nullptr;
    HANDLE lingering_ = nullptr;
    WPARAM generation_ = 0;
};

}  // namespace bw
