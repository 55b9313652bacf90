#include "startup_probe.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <map>
#include <vector>

#include "bench_clock.h"

namespace bench {

namespace {

struct Search {
    DWORD process = 0;
    HWND top = nullptr;
    HWND list = nullptr;
    bool pending = false;  // some visible window still has something to paint
};

BOOL CALLBACK VisitChild(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!IsWindowVisible(window)) return TRUE;
    if (GetUpdateRect(window, nullptr, FALSE)) search.pending = true;
    wchar_t type[64] = {};
    GetClassNameW(window, type, 64);
    if (!search.list && lstrcmpiW(type, WC_LISTVIEWW) == 0) search.list = window;
    return TRUE;
}

BOOL CALLBACK VisitTop(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.process || !IsWindowVisible(window)) return TRUE;
    Search inside = search;
    inside.top = window;
    inside.pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&inside));
    // The window with a list view is the one wanted, when there is one.
    if (!search.top || (inside.list && !search.list)) search = inside;
    return TRUE;
}

bool Ready(Search& search, bool needFilledList) {
    search.top = nullptr;
    search.list = nullptr;
    search.pending = false;
    EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
    if (!search.top || search.pending) return false;
    if (!needFilledList) return true;
    if (!search.list) return false;
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(search.list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count))
        return false;
    return count > 0;
}

}  // namespace

double StartupMs(const std::wstring& exe, bool needFilledList, const std::wstring& arguments) {
    std::wstring command = L"\"" + exe + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    std::wstring directory = exe.substr(0, exe.find_last_of(L'\\'));
    STARTUPINFOW start{sizeof start};
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.c_str(), &start, &process))
        return -1;
    Search search;
    search.process = process.dwProcessId;
    double took = -1;
    while (NowMs() - begin < 30000) {
        if (Ready(search, needFilledList)) {
            took = NowMs() - begin;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    if (search.top) PostMessageW(search.top, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return took;
}

namespace {

FILE* g_out = nullptr;

void Line(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::printf("%s\n", text);
    if (g_out) std::fprintf(g_out, "%s\n", text);
}

struct Module {
    std::uintptr_t base = 0, end = 0;
    std::string name;
};

std::vector<Module> ListModules(HANDLE process) {
    std::vector<Module> modules;
    HMODULE handles[512];
    DWORD needed = 0;
    if (!EnumProcessModules(process, handles, sizeof handles, &needed)) return modules;
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
        MODULEINFO info{};
        char name[MAX_PATH] = {};
        if (!GetModuleInformation(process, handles[i], &info, sizeof info)) continue;
        GetModuleBaseNameA(process, handles[i], name, MAX_PATH);
        Module module;
        module.base = reinterpret_cast<std::uintptr_t>(info.lpBaseOfDll);
        module.end = module.base + info.SizeOfImage;
        module.name = name;
        modules.push_back(module);
    }
    return modules;
}

// The exe's functions by address, from an `nm -C` listing ("0041a0e0 T name").
struct Symbols {
    std::vector<std::pair<std::uintptr_t, std::string>> byAddress;
    void Load(const std::wstring& path) {
        FILE* file = path.empty() ? nullptr : _wfopen(path.c_str(), L"r");
        if (!file) return;
        char line[2048];
        while (std::fgets(line, sizeof line, file)) {
            unsigned long address = 0;
            char type = 0;
            int used = 0;
            if (std::sscanf(line, "%lx %c %n", &address, &type, &used) < 2) continue;
            if (type != 't' && type != 'T') continue;
            std::string name = line + used;
            if (name.empty() || name[0] == '.') continue;  // section names, not functions
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            byAddress.emplace_back(address, name);
        }
        std::fclose(file);
        std::sort(byAddress.begin(), byAddress.end());
    }
    std::string Name(std::uintptr_t address) const {
        auto it = std::upper_bound(byAddress.begin(), byAddress.end(),
                                   std::make_pair(address, std::string("\xff")));
        if (it == byAddress.begin()) return {};
        return std::prev(it)->second;
    }
};

}  // namespace

void ProfileStartup(const std::wstring& exe, const std::wstring& symbolsPath, FILE* out) {
    g_out = out;
    Symbols symbols;
    symbols.Load(symbolsPath);
    std::wstring command = L"\"" + exe + L"\"";
    const std::wstring directory = exe.substr(0, exe.find_last_of(L'\\'));
    STARTUPINFOW start{sizeof start};
    PROCESS_INFORMATION process{};
    const double begin = NowMs();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.c_str(), &start, &process)) {
        Line("  cannot start the program");
        return;
    }
    std::vector<Module> modules;
    const std::string exeName = [&] {
        const std::wstring base = exe.substr(exe.find_last_of(L'\\') + 1);
        return std::string(base.begin(), base.end());
    }();
    std::map<std::string, double> byModule, byFunction, byPair;
    double sampled = 0, last = NowMs(), visibleAt = -1, filledAt = -1, readyAt = -1;
    int samples = 0, rounds = 0;
    Search search;
    search.process = process.dwProcessId;
    std::vector<DWORD> stack(4096);
    while (NowMs() - begin < 30000) {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
        if (SuspendThread(process.hThread) != static_cast<DWORD>(-1)) {
            CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            const bool got = GetThreadContext(process.hThread, &context);
            SIZE_T read = 0;
            // A read that runs past the top of the stack fails whole: try shorter ones.
            for (SIZE_T bytes = stack.size() * sizeof(DWORD); got && bytes >= 256 && !read;
                 bytes /= 4)
                if (!ReadProcessMemory(process.hProcess, reinterpret_cast<void*>(context.Esp),
                                       stack.data(), bytes, &read))
                    read = 0;
            ResumeThread(process.hThread);
            const double now = NowMs();
            if (got) {
                const std::uintptr_t ip = context.Eip;
                auto find = [&](std::uintptr_t address) -> const Module* {
                    for (const auto& module : modules)
                        if (address >= module.base && address < module.end) return &module;
                    return nullptr;
                };
                if (!find(ip)) modules = ListModules(process.hProcess);
                const Module* in = find(ip);
                const Module* exeModule = nullptr;
                for (const auto& module : modules)
                    if (_stricmp(module.name.c_str(), exeName.c_str()) == 0) exeModule = &module;
                // The innermost address of the exe's own code on the stack: the function of
                // the program that is waiting for the call in progress.
                std::uintptr_t inner = 0;
                if (exeModule) {
                    if (ip >= exeModule->base && ip < exeModule->end) inner = ip;
                    for (SIZE_T i = 0; !inner && i < read / sizeof(DWORD); ++i)
                        if (stack[i] >= exeModule->base && stack[i] < exeModule->end)
                            inner = stack[i];
                }
                std::string function = "(no frame of the exe yet: process start)";
                if (inner) {
                    // nm lists the addresses the exe was linked at.
                    const std::uintptr_t linked = inner - exeModule->base + 0x400000;
                    function = symbols.Name(linked);
                    if (function.empty()) {
                        char text[32];
                        std::snprintf(text, sizeof text, "exe+0x%lx",
                                      static_cast<unsigned long>(inner - exeModule->base));
                        function = text;
                    }
                }
                const std::string module = in ? in->name : "(unknown)";
                const double span = now - last;
                byModule[module] += span;
                byFunction[function] += span;
                byPair[function + "  ->  " + module] += span;
                sampled += span;
                ++samples;
            }
            last = now;
        }
        // Looking at the windows costs the program messages: only every tenth round.
        if (++rounds % 10 == 0 && (visibleAt < 0 || readyAt < 0)) {
            const bool ready = Ready(search, true);
            if (search.top && visibleAt < 0) visibleAt = NowMs() - begin;
            if (search.list && filledAt < 0) {
                DWORD_PTR count = 0;
                if (SendMessageTimeoutW(search.list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000,
                                        &count) &&
                    count > 0)
                    filledAt = NowMs() - begin;
            }
            if (ready) {
                readyAt = NowMs() - begin;
                break;
            }
        }
        Sleep(1);
    }
    if (search.top) PostMessageW(search.top, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    Line("");
    Line("== Start-up of %s, its main thread sampled from outside ==", exeName.c_str());
    Line(
        "  window visible at %.0f ms, list filled at %.0f ms, all painted at %.0f ms; %d samples "
        "over %.0f ms",
        visibleAt, filledAt, readyAt, samples, sampled);
    auto top = [&](const char* title, const std::map<std::string, double>& table,
                   std::size_t count) {
        std::vector<std::pair<double, std::string>> sorted;
        for (const auto& [name, ms] : table) sorted.emplace_back(ms, name);
        std::sort(sorted.rbegin(), sorted.rend());
        Line("  %s:", title);
        for (std::size_t i = 0; i < sorted.size() && i < count; ++i)
            Line("    %6.0f ms %5.1f%%  %s", sorted[i].first, 100.0 * sorted[i].first / sampled,
                 sorted[i].second.c_str());
    };
    top("by the module running", byModule, 12);
    top("by the innermost function of the program found on the stack (a heuristic: the first\n"
        "   address in the exe above the stack pointer; a static function without a symbol shows\n"
        "   as the symbol before it)", byFunction, 25);
    top("by both", byPair, 25);
    if (out) std::fflush(out);
    std::fflush(stdout);
    g_out = nullptr;
}

}  // namespace bench
