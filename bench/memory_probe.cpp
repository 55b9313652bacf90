#include "memory_probe.h"

#include <psapi.h>
#include <shlobj.h>

#include <cstdio>

#include "list_host.h"
#include "raw_floor.h"

namespace bench {

double PrivateUsage() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return static_cast<double>(counters.PrivateUsage);
}

double CommittedPrivate() {
    double total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<double>(region.RegionSize);
        if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at) break;
    }
    return total;
}

double HeapBusy() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    double busy = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData + entry.cbOverhead;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

int RunMemoryChild(const std::wstring& folder, const std::wstring& empty, bw::TViewStyle style,
                   const std::wstring& out) {
    MemorySample sample;
    {
        ListHost host;
        if (static_cast<int>(style) != kRawWalkStyle) host.SetStyle(style);
        host.Show(empty);
        host.Pump(200);
        sample.privateEmpty = PrivateUsage();
        sample.committedEmpty = CommittedPrivate();
        sample.busyEmpty = HeapBusy();
        std::vector<PITEMID_CHILD> kept;
        double idBytes = 0;
        if (static_cast<int>(style) == kRawWalkStyle) {
            PIDLIST_ABSOLUTE parsed = ParseFolder(folder);
            if (parsed) RawWalkKeepingIds(parsed, kept);
            CoTaskMemFree(parsed);
            host.Pump(200);
            sample.items = static_cast<int>(kept.size());
            for (auto* id : kept) idBytes += ILGetSize(id);
        } else {
            host.Show(folder);
            host.Pump(200);
            sample.items = host.List().ItemCount();
            for (int i = 0; i < sample.items; ++i)
                if (PCUITEMID_CHILD id = host.List().ItemId(i)) idBytes += ILGetSize(id);
        }
        sample.privateFull = PrivateUsage();
        sample.committedFull = CommittedPrivate();
        sample.busyFull = HeapBusy();
        sample.idListAverage = sample.items ? idBytes / sample.items : 0;
        for (auto* id : kept) CoTaskMemFree(id);
    }
    FILE* file = _wfopen(out.c_str(), L"w");
    if (!file) return 1;
    std::fprintf(file, "%d %.0f %.0f %.0f %.0f %.0f %.0f %.3f\n", sample.items, sample.privateEmpty,
                 sample.privateFull, sample.committedEmpty, sample.committedFull, sample.busyEmpty,
                 sample.busyFull, sample.idListAverage);
    std::fclose(file);
    return 0;
}

bool MeasureMemory(const std::wstring& folder, const std::wstring& empty, bw::TViewStyle style,
                   MemorySample& sample) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring out = std::wstring(temp) + L"list_bench_memory.txt";
    DeleteFileW(out.c_str());
    std::wstring command = L"\"" + std::wstring(self) + L"\" --memory \"" + folder + L"\" \"" +
                           empty + L"\" " + std::to_wstring(static_cast<int>(style)) + L" \"" +
                           out + L"\"";
    STARTUPINFOW start{sizeof start};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &process))
        return false;
    WaitForSingleObject(process.hProcess, 10 * 60 * 1000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    FILE* file = _wfopen(out.c_str(), L"r");
    if (!file) return false;
    const bool read =
        std::fscanf(file, "%d %lf %lf %lf %lf %lf %lf %lf", &sample.items, &sample.privateEmpty,
                    &sample.privateFull, &sample.committedEmpty, &sample.committedFull,
                    &sample.busyEmpty, &sample.busyFull, &sample.idListAverage) == 8;
    std::fclose(file);
    return read;
}

}  // namespace bench
