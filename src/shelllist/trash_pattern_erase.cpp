#include "shelllist/trash_pattern_erase.h"

#include <shellapi.h>

#include <vector>

namespace bw::shell {
namespace {

// What the hook compares while the shell is about to ask. The hook procedure has no data
// of its own; the erase runs on one thread and its hook sees only that thread's windows.
struct ConfirmationGuard {
    const std::wstring* folder = nullptr;
    const std::set<std::wstring>* expected = nullptr;
    bool checked = false;
    bool stopped = false;
};

thread_local ConfirmationGuard* activeGuard = nullptr;

bool IsDialogClass(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) return reinterpret_cast<ULONG_PTR>(name) == 0x8002;  // WC_DIALOG
    return name && lstrcmpiW(name, L"#32770") == 0;
}

// The shell's confirmation is the first dialog its file operation makes, after it has read
// what it will erase: the trash is listed once more, and the dialog is not made (the
// operation ends as declined) unless the entries are still the expected ones.
LRESULT CALLBACK WatchConfirmation(int code, WPARAM wParam, LPARAM lParam) {
    ConfirmationGuard* guard = activeGuard;
    if (code == HCBT_CREATEWND && guard && !guard->checked) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        if (create->lpcs && IsDialogClass(create->lpcs->lpszClass)) {
            guard->checked = true;
            try {
                const auto now = EntryNames(*guard->folder);
                guard->stopped = !now || *now != *guard->expected;
            } catch (...) {
                guard->stopped = true;  // nothing may cross the hook
            }
            if (guard->stopped) return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class ConfirmationHook {
public:
    explicit ConfirmationHook(ConfirmationGuard& guard)
        : hook_(SetWindowsHookExW(WH_CBT, WatchConfirmation, nullptr, GetCurrentThreadId())) {
        if (hook_) activeGuard = &guard;
    }
    ~ConfirmationHook() {
        if (!hook_) return;
        activeGuard = nullptr;
        UnhookWindowsHookEx(hook_);
    }
    ConfirmationHook(const ConfirmationHook&) = delete;
    ConfirmationHook& operator=(const ConfirmationHook&) = delete;
    bool Active() const { return hook_ != nullptr; }

private:
    HHOOK hook_;
};

}  // namespace

std::optional<std::set<std::wstring>> EntryNames(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::set<std::wstring>{};
        return std::nullopt;
    }
    std::set<std::wstring> names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.insert(name);
    } while (FindNextFileW(search, &found));
    const DWORD ended = GetLastError();
    FindClose(search);
    if (ended != ERROR_NO_MORE_FILES) return std::nullopt;
    return names;
}

std::optional<FileOperationResult> EraseEveryEntry(HWND owner, const std::wstring& folder,
                                                   const std::set<std::wstring>& expected) {
    ConfirmationGuard guard{&folder, &expected};
    ConfirmationHook hook(guard);
    if (!hook.Active()) return std::nullopt;
    // No FOF_ALLOWUNDO: for good. The pattern is not a file: RunFileOperation's test that
    // a delete left its sources in place does not apply, the caller tests every entry.
    const FileOperationResult result = RunFileOperation(owner, FO_DELETE, {folder + L"\\*"}, {}, 0);
    if (guard.stopped) return std::nullopt;
    return result;
}

}  // namespace bw::shell
