#pragma once
// Answers the next pop-up menu from a second thread while the thread under test sits in
// the menu's modal loop, as the keyboard would.
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace bwtest {

// Waits (up to 10 s) for a visible pop-up menu of the GUI thread, notes where it shows,
// then posts it the keys one after the other: WM_KEYDOWN for virtual keys, WM_CHAR for
// letters.
class MenuDriver {
public:
    struct Key {
        UINT message;
        WPARAM code;
    };
    static Key Char(wchar_t c) { return {WM_CHAR, static_cast<WPARAM>(c)}; }
    static Key Down(UINT vk) { return {WM_KEYDOWN, vk}; }

    explicit MenuDriver(std::vector<Key> keys, DWORD guiThread = GetCurrentThreadId());
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    bool Seen() const { return seen_; }
    RECT Where() const { return where_; }

private:
    void Run();

    std::vector<Key> keys_;
    DWORD thread_;
    std::atomic<bool> seen_{false};
    std::atomic<bool> stop_{false};
    RECT where_{};
    std::thread worker_;
};

}  // namespace bwtest
