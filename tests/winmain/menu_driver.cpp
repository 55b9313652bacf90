#include "winmain/menu_driver.h"

namespace bwtest {
namespace {

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM param) {
    wchar_t type[32] = {};
    GetClassNameW(window, type, 32);
    if (wcscmp(type, L"#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

MenuDriver::MenuDriver(std::vector<Key> keys, DWORD guiThread)
    : keys_(std::move(keys)), thread_(guiThread) {
    worker_ = std::thread([this] { Run(); });
}

MenuDriver::~MenuDriver() {
    stop_ = true;
    worker_.join();
}

void MenuDriver::Run() {
    for (int waited = 0; waited < 10000 && !stop_; waited += 20) {
        HWND menu = nullptr;
        EnumThreadWindows(thread_, FindMenuWindow, reinterpret_cast<LPARAM>(&menu));
        // Looked for among all top-level windows too, should it not be listed as the thread's.
        if (!menu) EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&menu));
        if (menu) {
            GetWindowRect(menu, &where_);
            seen_ = true;
            for (const Key& key : keys_) {
                PostMessageW(menu, key.message, key.code, 0);
                Sleep(30);
            }
            return;
        }
        Sleep(20);
    }
}

}  // namespace bwtest
