#include "app_probe.h"

#include <commctrl.h>
#include <psapi.h>

namespace bench {

namespace {

struct Search {
    DWORD process = 0;
    Sight best;
    Sight current;
};

long RowsOf(HWND window) {
    wchar_t type[64] = {};
    GetClassNameW(window, type, 64);
    UINT message = 0;
    if (lstrcmpiW(type, WC_LISTVIEWW) == 0)
        message = LVM_GETITEMCOUNT;
    else if (lstrcmpiW(type, L"ListBox") == 0)
        message = LB_GETCOUNT;
    if (!message) return -1;
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(window, message, 0, 0, SMTO_NORMAL, 60000, &count)) return -1;
    return static_cast<long>(count);
}

BOOL CALLBACK VisitChild(HWND window, LPARAM data) {
    auto& sight = *reinterpret_cast<Sight*>(data);
    if (!IsWindowVisible(window)) return TRUE;
    const long rows = RowsOf(window);
    if (rows > sight.rows) {
        sight.rows = rows;
        sight.list = window;
    }
    return TRUE;
}

BOOL CALLBACK VisitTop(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.process || !IsWindowVisible(window)) return TRUE;
    Sight inside;
    inside.top = window;
    inside.pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&inside));
    if (inside.list && GetUpdateRect(inside.list, nullptr, FALSE)) inside.pending = true;
    if (!search.best.top || inside.rows > search.best.rows) search.best = inside;
    return TRUE;
}

}  // namespace

Sight Look(DWORD process) {
    Search search;
    search.process = process;
    EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
    return search.best;
}

bool StillPainting(const Sight& sight) {
    return (sight.top && GetUpdateRect(sight.top, nullptr, FALSE)) ||
           (sight.list && GetUpdateRect(sight.list, nullptr, FALSE));
}

double AnswerMs(HWND window, UINT limitMs) {
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, limitMs, &result)) return -1;
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

double PeakMemoryMb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return -1;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

}  // namespace bench
