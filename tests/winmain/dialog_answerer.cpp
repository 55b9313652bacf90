#include "winmain/dialog_answerer.h"

namespace bwtest {
namespace {

struct FindState {
    HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM param) {
    wchar_t cls[32];
    GetClassNameW(hwnd, cls, 32);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(hwnd)) {
        reinterpret_cast<FindState*>(param)->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStatic(HWND hwnd, LPARAM param) {
    wchar_t cls[32];
    GetClassNameW(hwnd, cls, 32);
    if (_wcsicmp(cls, L"Static") == 0) {
        wchar_t text[1024] = {};
        GetWindowTextW(hwnd, text, 1024);
        if (text[0]) reinterpret_cast<SeenDialog*>(param)->texts.push_back(text);
    }
    return TRUE;
}

}  // namespace

DialogAnswerer::DialogAnswerer(int button, DWORD guiThread) : button_(button), thread_(guiThread) {
    InitializeCriticalSection(&lock_);
    worker_ = std::thread([this] { Run(); });
}

DialogAnswerer::~DialogAnswerer() {
    stop_ = true;
    worker_.join();
    DeleteCriticalSection(&lock_);
}

void DialogAnswerer::Run() {
    HWND last = nullptr;
    while (!stop_) {
        FindState state;
        EnumThreadWindows(thread_, FindDialog, reinterpret_cast<LPARAM>(&state));
        if (state.found && state.found != last) {
            SeenDialog seen;
            wchar_t title[512] = {};
            GetWindowTextW(state.found, title, 512);
            seen.title = title;
            EnumChildWindows(state.found, CollectStatic, reinterpret_cast<LPARAM>(&seen));
            EnterCriticalSection(&lock_);
            seen_.push_back(seen);
            LeaveCriticalSection(&lock_);
            last = state.found;
            HWND buttonWnd = GetDlgItem(state.found, button_);
            if (buttonWnd)
                PostMessageW(state.found, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED),
                             reinterpret_cast<LPARAM>(buttonWnd));
            else
                PostMessageW(state.found, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
        } else if (!state.found) {
            last = nullptr;
        }
        Sleep(15);
    }
}

std::vector<SeenDialog> DialogAnswerer::Seen() const {
    EnterCriticalSection(&lock_);
    auto copy = seen_;
    LeaveCriticalSection(&lock_);
    return copy;
}

int DialogAnswerer::Count() const {
    EnterCriticalSection(&lock_);
    int n = static_cast<int>(seen_.size());
    LeaveCriticalSection(&lock_);
    return n;
}

}  // namespace bwtest
