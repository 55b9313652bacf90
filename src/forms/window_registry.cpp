#include "forms/window_registry.h"

#include <mutex>
#include <unordered_map>

namespace bw {
namespace {

// Windows are made and destroyed on the threads that own them; the lock keeps two such
// threads from meeting in the table. Entries are nodes, so a pointer to one survives
// other windows coming and going.
std::mutex gLock;

std::unordered_map<HWND, WindowEntry>& Entries() {
    static std::unordered_map<HWND, WindowEntry> entries;
    return entries;
}

}  // namespace

void RememberWindow(HWND hwnd, TWinControl* control, WNDPROC original) {
    std::lock_guard<std::mutex> hold(gLock);
    Entries()[hwnd] = {control, original};
}

WindowEntry* FindWindowEntry(HWND hwnd) {
    std::lock_guard<std::mutex> hold(gLock);
    auto it = Entries().find(hwnd);
    return it == Entries().end() ? nullptr : &it->second;
}

void ForgetWindow(HWND hwnd) {
    std::lock_guard<std::mutex> hold(gLock);
    Entries().erase(hwnd);
}

}  // namespace bw
