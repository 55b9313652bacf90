#pragma once
// What the process holds: GDI objects, USER objects, kernel handles and memory.
//
// Wine 8 answers GetGuiResources with ERROR_CALL_NOT_IMPLEMENTED and GetProcessHandleCount
// with 0, so there the counts come from the handle tables themselves: every index of the
// GDI table is asked for its object type, every USER index for a window of this process,
// a menu or an icon, and every kernel handle value for its flags. Wine accepts a handle
// with no generation in its high word as whatever object sits at that index now.
#include <windows.h>

#include <string>

namespace reltest {

struct ResourceCounts {
    long gdi = 0;
    long user = 0;
    long handles = 0;
    std::string how;  // "system" or "probed", for the report
};

ResourceCounts CountResources();

// Private memory in use (PagefileUsage: under Wine the process's anonymous resident
// memory), in bytes.
std::size_t PrivateBytes();

}  // namespace reltest
