#include "rel_resources.h"

#include <psapi.h>

namespace reltest {
namespace {

// Wine's USER handles: index i is handle 0x20 + 2 i, up to 0xffef.
constexpr UINT_PTR kFirstUserHandle = 0x20;
constexpr UINT_PTR kLastUserHandle = 0xffef;

long ProbeGdi() {
    long count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    return count;
}

bool IsIcon(HANDLE handle) {
    // Asks for the frame without making anything (GetIconInfo would copy bitmaps).
    using FrameInfo = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);
    static const auto frame = reinterpret_cast<FrameInfo>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetCursorFrameInfo")));
    if (!frame) return false;
    DWORD rate = 0, steps = 0;
    return frame(static_cast<HCURSOR>(handle), 0, 0, &rate, &steps) != nullptr;
}

long ProbeUser() {
    const DWORD self = GetCurrentProcessId();
    long count = 0;
    for (UINT_PTR value = kFirstUserHandle; value <= kLastUserHandle; value += 2) {
        HANDLE handle = reinterpret_cast<HANDLE>(value);
        HWND window = static_cast<HWND>(handle);
        DWORD owner = 0;
        if (IsWindow(window)) {
            GetWindowThreadProcessId(window, &owner);
            if (owner == self) ++count;
        } else if (IsMenu(static_cast<HMENU>(handle)) || IsIcon(handle)) {
            ++count;
        }
    }
    return count;
}

long ProbeHandles() {
    long count = 0;
    for (UINT_PTR value = 4; value < 0x40000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

}  // namespace

ResourceCounts CountResources() {
    ResourceCounts counts;
    SetLastError(0);
    counts.gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    const bool gdiStub = counts.gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED;
    counts.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    counts.handles = static_cast<long>(handles);
    counts.how = "system";
    if (gdiStub) {
        counts.gdi = ProbeGdi();
        counts.user = ProbeUser();
        counts.how = "probed";
    }
    if (handles == 0) {
        counts.handles = ProbeHandles();
        counts.how = "probed";
    }
    return counts;
}

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                         sizeof memory);
    return memory.PagefileUsage;
}

}  // namespace reltest
