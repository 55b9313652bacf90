#include "app_steps.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

#include "app_probe.h"
#include "bench_clock.h"
#include "screen_watch.h"

namespace bench {

namespace {

constexpr double kLimitMs = 60000;

// A block of memory in the other process, for the list messages that take a pointer.
class Remote {
public:
    Remote(HANDLE process, SIZE_T size)
        : process_(process),
          at_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~Remote() {
        if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    }
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;
    LPARAM At(SIZE_T offset = 0) const {
        return reinterpret_cast<LPARAM>(static_cast<char*>(at_) + offset);
    }
    void Write(const void* data, SIZE_T size, SIZE_T offset = 0) {
        WriteProcessMemory(process_, static_cast<char*>(at_) + offset, data, size, nullptr);
    }
    void Read(void* data, SIZE_T size, SIZE_T offset = 0) const {
        ReadProcessMemory(process_, static_cast<char*>(at_) + offset, data, size, nullptr);
    }

private:
    HANDLE process_;
    void* at_;
};

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 60000, &result);
    return static_cast<LRESULT>(result);
}

void MoveTo(POINT at) {
    SetCursorPos(at.x, at.y);
    Sleep(20);
}

// At the place the pointer was moved to beforehand (the move is not timed).
void Click(int times = 1) {
    for (int i = 0; i < times; ++i) {
        INPUT press[2]{};
        press[0].type = press[1].type = INPUT_MOUSE;
        press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, press, sizeof(INPUT));
    }
}

POINT InClient(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    return at;
}

// Waits for the list to satisfy `done`, then for everything to be painted and the window
// to answer; returns the time since `begin` until it answered. Whether anything is left
// to paint is read after the outcome was seen (a paint waits behind the messages that
// ask for the outcome), and a second look confirms nothing followed; that look is not
// counted.
template <class Done>
double WaitFor(DWORD process, HWND top, HWND list, double begin, Done done) {
    while (NowMs() - begin < kLimitMs) {
        const Sight sight = Look(process);
        // The list is looked at only while it is shown (a list that takes its redraw switch
        // away from the window is not).
        if (sight.top && sight.list == list && done(sight) && !StillPainting(sight)) {
            AnswerMs(top);
            const double answered = NowMs();
            const Sight after = Look(process);
            if (!after.pending && after.list == list && done(after)) {
                return answered - begin;
            }
        }
        Sleep(1);
    }
    return -1;
}

std::vector<std::wstring> Split(const std::wstring& text) {
    std::vector<std::wstring> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = text.find(L':', from);
        // A path's drive letter keeps its colon.
        if (colon != std::wstring::npos && colon == from + 1 && colon + 1 < text.size() &&
            text[colon + 1] == L'\\') {
            const std::size_t next = text.find(L':', colon + 1);
            parts.push_back(text.substr(from, next == std::wstring::npos ? next : next - from));
            if (next == std::wstring::npos) break;
            from = next + 1;
            continue;
        }
        parts.push_back(text.substr(from, colon == std::wstring::npos ? colon : colon - from));
        if (colon == std::wstring::npos) break;
        from = colon + 1;
    }
    return parts;
}

auto RowsAre(const std::wstring& wanted, long before) {
    const long rows = wanted == L"~" ? -1 : std::wcstol(wanted.c_str(), nullptr, 10);
    return [rows, before](const Sight& sight) {
        return rows < 0 ? sight.rows >= 0 && sight.rows != before : sight.rows == rows;
    };
}

// `memory`: a block of the other process's, sizeof(LVITEMW) + 520 bytes.
std::wstring RowText(Remote& memory, HWND list, int row) {
    LVITEMW item{};
    item.iSubItem = 0;
    item.cchTextMax = 260;
    item.pszText = reinterpret_cast<wchar_t*>(memory.At(sizeof(LVITEMW)));
    memory.Write(&item, sizeof item);
    Ask(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), memory.At());
    wchar_t text[261] = {};
    memory.Read(text, 520, sizeof(LVITEMW));
    return text;
}

// What the order looks like: the first rows and the last one.
std::wstring OrderSign(Remote& memory, HWND list) {
    const long rows = static_cast<long>(Ask(list, LVM_GETITEMCOUNT, 0, 0));
    std::wstring sign;
    for (long row : {0L, 1L, 2L, rows - 1})
        if (row >= 0 && row < rows) sign += RowText(memory, list, static_cast<int>(row)) + L"|";
    return sign;
}

struct Find {
    DWORD process;
    const wchar_t* type;
    HWND found;
};

BOOL CALLBACK VisitForFind(HWND window, LPARAM data) {
    auto& find = *reinterpret_cast<Find*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner == find.process && IsWindowVisible(window) && lstrcmpiW(name, find.type) == 0) {
        find.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindProcessWindow(DWORD process, const wchar_t* type) {
    Find find{process, type, nullptr};
    EnumWindows(VisitForFind, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The delay the list waits after a change before it refreshes: shorter while it has the
// keyboard focus.
double WatchDelayMs(const PROCESS_INFORMATION& process, HWND list) {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(process.dwThreadId, &info);
    return info.hwndFocus == list ? 400 : 2000;
}

// The browser window's buttons, at their places in its client area.
POINT ButtonAt(HWND top, const std::wstring& name) {
    struct Place {
        const wchar_t* name;
        int left, width;
    };
    static const Place places[] = {{L"up", 196, 55},     {L"bin", 308, 55},   {L"empty", 364, 55},
                                   {L"licons", 420, 45}, {L"sicon", 465, 45}, {L"list", 511, 45},
                                   {L"details", 557, 45}};
    for (const auto& place : places)
        if (name == place.name) return InClient(top, place.left + place.width / 2, 29);
    return InClient(top, 0, 0);
}

}  // namespace

StepResult RunStep(const PROCESS_INFORMATION& process, HWND top, const std::wstring& step) {
    const auto parts = Split(step);
    const std::wstring& kind = parts[0];
    StepResult result;
    result.name = std::string(kind.begin(), kind.end());
    const DWORD id = process.dwProcessId;
    const Sight before = Look(id);
    HWND list = before.list;
    if (kind == L"dbl" && parts.size() == 3) {
        result.name += ":" + std::string(parts[2].begin(), parts[2].end());
        Remote memory(process.hProcess, sizeof(LVFINDINFOW) + 520);
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = reinterpret_cast<const wchar_t*>(memory.At(sizeof(LVFINDINFOW)));
        memory.Write(&find, sizeof find);
        memory.Write(parts[1].c_str(), (parts[1].size() + 1) * sizeof(wchar_t), sizeof find);
        const int row =
            static_cast<int>(Ask(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), memory.At()));
        if (row < 0) return result;
        Ask(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        RECT icon{LVIR_ICON, 0, 0, 0};
        memory.Write(&icon, sizeof icon);
        Ask(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), memory.At());
        memory.Read(&icon, sizeof icon);
        const POINT at = InClient(list, (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
        MoveTo(at);
        const double begin = NowMs();
        Click(2);
        result.ms = WaitFor(id, top, list, begin, RowsAre(parts[2], before.rows));
    } else if ((kind == L"up" || kind == L"bin") && parts.size() == 2) {
        const POINT at = ButtonAt(top, kind);
        MoveTo(at);
        const double begin = NowMs();
        Click();
        result.ms = WaitFor(id, top, list, begin, RowsAre(parts[1], before.rows));
    } else if (kind == L"nav" && parts.size() == 3) {
        result.name += ":" + std::string(parts[1].begin(), parts[1].end());
        const POINT box = InClient(top, 2 + 186 - 8, 5 + 10);
        MoveTo(box);
        Click();
        HWND dropped = nullptr;
        for (int i = 0; i < 2000 && !dropped; ++i, Sleep(1))
            dropped = FindProcessWindow(id, L"ComboLBox");
        if (!dropped) return result;
        const int index = std::wcstol(parts[1].c_str(), nullptr, 10);
        Ask(dropped, LB_SETTOPINDEX, 0, 0);
        const int height = static_cast<int>(Ask(dropped, LB_GETITEMHEIGHT, 0, 0));
        const POINT at = InClient(dropped, 20, index * height + height / 2);
        MoveTo(at);
        const double begin = NowMs();
        Click();
        result.ms = WaitFor(id, top, list, begin, RowsAre(parts[2], before.rows));
    } else if (kind == L"view" && parts.size() == 2) {
        result.name += ":" + std::string(parts[1].begin(), parts[1].end());
        const LONG style = GetWindowLongW(list, GWL_STYLE);
        const POINT at = ButtonAt(top, parts[1]);
        MoveTo(at);
        BlankWatch watch(list);
        const double begin = NowMs();
        Click();
        result.ms = WaitFor(id, top, list, begin, [&](const Sight& sight) {
            return (GetWindowLongW(sight.list, GWL_STYLE) & LVS_TYPEMASK) != (style & LVS_TYPEMASK);
        });
        result.screenSamples = watch.Samples();
        result.blankFrames = watch.Stop();
    } else if (kind == L"sort" && parts.size() == 2) {
        result.name += ":" + std::string(parts[1].begin(), parts[1].end());
        HWND header = reinterpret_cast<HWND>(Ask(list, LVM_GETHEADER, 0, 0));
        Remote memory(process.hProcess, sizeof(RECT));
        RECT column{};
        Ask(header, HDM_GETITEMRECT, std::wcstol(parts[1].c_str(), nullptr, 10), memory.At());
        memory.Read(&column, sizeof column);
        Remote text(process.hProcess, sizeof(LVITEMW) + 520);
        const std::wstring sign = OrderSign(text, list);
        const POINT at =
            InClient(header, (column.left + column.right) / 2, (column.top + column.bottom) / 2);
        MoveTo(at);
        const double begin = NowMs();
        Click();
        result.ms = WaitFor(id, top, list, begin, [&](const Sight& sight) {
            return OrderSign(text, sight.list) != sign;
        });
    } else if (kind == L"empty") {
        const POINT at = ButtonAt(top, kind);
        MoveTo(at);
        const double begin = NowMs();
        Click();
        HWND box = nullptr;
        while (NowMs() - begin < kLimitMs) {
            box = FindProcessWindow(id, L"#32770");
            if (box && !GetUpdateRect(box, nullptr, FALSE)) break;
            Sleep(1);
        }
        if (!box) return result;
        result.ms = NowMs() - begin;
        PostMessageW(box, WM_COMMAND, IDNO, 0);
        WaitFor(id, top, list, NowMs(), [](const Sight& sight) { return sight.rows >= 0; });
    } else if (kind == L"add" && parts.size() == 3) {
        const double delay = WatchDelayMs(process, list);
        // Timed from the moment the file exists: Wine first looks for the name in the whole
        // directory, without regard to case (100 ms in a folder of 100,000 files), and that
        // is this process's time, not the list's.
        HANDLE file =
            CreateFileW(parts[1].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        const double begin = NowMs();
        if (file == INVALID_HANDLE_VALUE) return result;
        CloseHandle(file);
        const double took = WaitFor(id, top, list, begin, RowsAre(parts[2], before.rows));
        if (took >= 0) result.ms = took - delay;
    } else if (kind == L"recycle" && parts.size() == 3) {
        const long count = std::wcstol(parts[2].c_str(), nullptr, 10);
        std::wstring names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((parts[1] + L"\\*").c_str(), &found);
        long taken = 0;
        for (BOOL more = search != INVALID_HANDLE_VALUE; more && taken < count;
             more = FindNextFileW(search, &found)) {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            names += parts[1] + L"\\" + found.cFileName;
            names.push_back(L'\0');
            ++taken;
        }
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
        names.push_back(L'\0');
        const double delay = WatchDelayMs(process, list);
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = names.c_str();
        operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationW(&operation);
        const double operationEnd = NowMs();
        const double took = WaitFor(id, top, list, operationEnd, [&](const Sight& sight) {
            return sight.rows == before.rows - taken;
        });
        // Each change the operation made starts the list's delay again, so it runs out a
        // whole delay after the last one, which comes at the operation's end at the
        // earliest: what follows that is the list's own time.
        if (took >= 0) result.ms = took - delay;
    }
    return result;
}

}  // namespace bench
