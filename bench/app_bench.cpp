// One measurement of a whole program as its user meets it, taken from outside; each run
// prints one line of name=value pairs for scripts/bench, which interleaves the runs and
// takes the medians.
//
//   app_bench start ROWS COMMAND...   start a program until its list holds ROWS rows and
//                                     everything is painted: count=, painted= (ms from
//                                     launch), block= (the longest time its window did
//                                     not answer), peak= (MB)
//   app_bench floor FOLDER            the floor process: a process that walks FOLDER with
//                                     EnumObjects and ends (done= from launch to its end,
//                                     walk= the walk alone, peak=)
//   app_bench walk FOLDER REPORT      (the floor process itself; writes to REPORT)
//   app_bench profile EXE SYMBOLS     one start-up of EXE, its main thread sampled
//   app_bench drive COMMAND -- STEP...  start the program, then each step by real input
//                                     (see app_steps.h): one name=ms pair a step
#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app_probe.h"
#include "app_steps.h"
#include "bench_clock.h"
#include "startup_probe.h"

namespace bench {
namespace {

std::wstring Join(int argc, wchar_t** argv, int from) {
    std::wstring line;
    for (int i = from; i < argc; ++i) {
        if (!line.empty()) line += L' ';
        line += argv[i];
    }
    return line;
}

// Measures how long the program's window goes without answering, from another thread.
class Pinger {
public:
    explicit Pinger(DWORD process) : process_(process), thread_([this] { Run(); }) {}
    ~Pinger() {
        stop_ = true;
        thread_.join();
    }
    double Longest() const { return longest_; }
    void Reset() { longest_ = 0; }

private:
    void Run() {
        while (!stop_) {
            if (!window_) {
                window_ = Look(process_).top;
                if (!window_) {
                    Sleep(2);
                    continue;
                }
            }
            const double took = AnswerMs(window_);
            if (took < 0) window_ = nullptr;
            if (took > longest_) longest_ = took;
            Sleep(1);
        }
    }

    DWORD process_;
    HWND window_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
    std::thread thread_;
};

struct Started {
    PROCESS_INFORMATION process{};
    double countMs = -1, paintedMs = -1;
    HWND top = nullptr;
};

bool Launch(const std::wstring& command, PROCESS_INFORMATION& process) {
    std::wstring line = command;
    STARTUPINFOW start{sizeof start};
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &start, &process) != FALSE;
}

// Waits until the program's list holds `rows` rows and nothing visible is left to paint.
bool WaitPainted(DWORD process, long rows, double begin, double& countMs, double& paintedMs,
                 HWND* top = nullptr, double limitMs = 200000) {
    countMs = paintedMs = -1;
    Sight last;
    while (NowMs() - begin < limitMs) {
        const Sight sight = Look(process);
        last = sight;
        // ROWS 0: a window without a list will do.
        if (sight.top && (rows <= 0 || sight.rows >= rows)) {
            if (countMs < 0) countMs = NowMs() - begin;
            if (!sight.pending) {
                paintedMs = NowMs() - begin;
                if (top) *top = sight.top;
                return true;
            }
        }
        Sleep(1);
    }
    std::fprintf(stderr, "app_bench: no painted list of %ld rows (last seen: %ld rows%s)\n", rows,
                 last.rows, last.pending ? ", still painting" : "");
    return false;
}

void Close(PROCESS_INFORMATION& process) {
    const Sight sight = Look(process.dwProcessId);
    if (sight.top) PostMessageW(sight.top, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

int Start(long rows, const std::wstring& command) {
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!Launch(command, process)) return 2;
    double countMs = -1, paintedMs = -1;
    double block = 0;
    {
        Pinger pinger(process.dwProcessId);
        WaitPainted(process.dwProcessId, rows, begin, countMs, paintedMs);
        // Whatever the program does once it has painted is still part of its start.
        Sleep(300);
        block = pinger.Longest();
    }
    std::printf("count=%.0f painted=%.0f block=%.0f peak=%.1f\n", countMs, paintedMs, block,
                PeakMemoryMb(process.hProcess));
    Close(process);
    return paintedMs < 0 ? 1 : 0;
}

int Walk(const std::wstring& path, const std::wstring& report) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    PIDLIST_RELATIVE id = nullptr;
    std::wstring text = path;
    int count = 0;
    const double begin = NowMs();
    if (SUCCEEDED(
            desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &id, nullptr))) {
        IShellFolder* folder = nullptr;
        if (SUCCEEDED(desktop->BindToObject(id, nullptr, IID_IShellFolder,
                                            reinterpret_cast<void**>(&folder)))) {
            IEnumIDList* items = nullptr;
            if (folder->EnumObjects(nullptr,
                                    SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                                    &items) == S_OK &&
                items) {
                PITEMID_CHILD child = nullptr;
                while (items->Next(1, &child, nullptr) == S_OK) {
                    CoTaskMemFree(child);
                    ++count;
                }
                items->Release();
            }
            folder->Release();
        }
        CoTaskMemFree(id);
    }
    desktop->Release();
    const double walked = NowMs() - begin;
    if (FILE* file = _wfopen(report.c_str(), L"w")) {
        std::fprintf(file, "items=%d walk=%.0f peak=%.1f\n", count, walked,
                     PeakMemoryMb(GetCurrentProcess()));
        std::fclose(file);
    }
    CoUninitialize();
    return 0;
}

int Floor(const std::wstring& folder) {
    wchar_t self[MAX_PATH] = {}, directory[MAX_PATH] = {}, report[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    GetTempPathW(MAX_PATH, directory);
    GetTempFileNameW(directory, L"flr", 0, report);
    // The walk reports through a file: a pipe would stay open as long as any process the
    // walk happens to start (Wine's desktop process) lives.
    std::wstring line =
        L"\"" + std::wstring(self) + L"\" walk \"" + folder + L"\" \"" + report + L"\"";
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!Launch(line, process)) return 2;
    WaitForSingleObject(process.hProcess, INFINITE);
    const double done = NowMs() - begin;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    char said[256] = {};
    if (FILE* file = _wfopen(report, L"r")) {
        std::fgets(said, sizeof said, file);
        std::fclose(file);
    }
    DeleteFileW(report);
    std::string text = said;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::printf("done=%.0f %s\n", done, text.c_str());
    return 0;
}

int Drive(const std::wstring& command, const std::vector<std::wstring>& steps) {
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!Launch(command, process)) return 2;
    double countMs = -1, paintedMs = -1;
    HWND top = nullptr;
    int rc = 0;
    {
        Pinger pinger(process.dwProcessId);
        if (!WaitPainted(process.dwProcessId, 1, begin, countMs, paintedMs, &top)) rc = 1;
        Sleep(300);
        for (const auto& step : steps) {
            if (rc) break;
            // Two clicks on one place within the double-click time would be a double-click.
            Sleep(GetDoubleClickTime() + 100);
            pinger.Reset();
            const StepResult result = RunStep(process, top, step);
            const double block = pinger.Longest();
            std::printf("%s=%.0f %s.block=%.0f ", result.name.c_str(), result.ms,
                        result.name.c_str(), block);
            if (result.blankFrames >= 0 || result.screenSamples > 0)
                std::printf("%s.blank=%d %s.samples=%d ", result.name.c_str(), result.blankFrames,
                            result.name.c_str(), result.screenSamples);
            std::fflush(stdout);
            if (result.ms < 0) rc = 1;
        }
    }
    std::printf("peak=%.1f\n", PeakMemoryMb(process.hProcess));
    Close(process);
    return rc;
}

int Main(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring mode = argv[1];
    if (mode == L"start" && argc >= 4)
        return Start(std::wcstol(argv[2], nullptr, 10), Join(argc, argv, 3));
    if (mode == L"walk" && argc >= 4) return Walk(argv[2], argv[3]);
    if (mode == L"floor") return Floor(argv[2]);
    if (mode == L"profile" && argc >= 4) {
        ProfileStartup(argv[2], argv[3], nullptr);
        return 0;
    }
    if (mode == L"drive") {
        int i = 2;
        std::wstring command;
        for (; i < argc && std::wstring(argv[i]) != L"--"; ++i)
            command += (command.empty() ? L"" : L" ") + std::wstring(argv[i]);
        std::vector<std::wstring> steps;
        for (++i; i < argc; ++i) steps.push_back(argv[i]);
        return Drive(command, steps);
    }
    return 2;
}

}  // namespace
}  // namespace bench

int wmain(int argc, wchar_t** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    return bench::Main(argc, argv);
}
