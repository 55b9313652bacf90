#pragma once
// Start-up to the first painted window of another program, timed from outside: from
// before CreateProcess until its top-level window is visible with nothing left to paint
// (and, for a program with a list view, until that list holds items).
#include <cstdio>
#include <string>

namespace bench {

// Milliseconds; negative when the window did not come within the time allowed. The
// program is closed again afterwards.
double StartupMs(const std::wstring& exe, bool needFilledList, const std::wstring& arguments = {});

}  // namespace bench

namespace bench {

// One start-up of `exe` with its main thread sampled about every millisecond from here
// (suspended, its instruction pointer and stack read): the time split by the module it
// was running in and by the innermost function of the exe itself on its stack, named
// from `symbols` (the exe's `nm -C` listing; empty: addresses only). Lines go to stdout
// and to `out` (may be null).
void ProfileStartup(const std::wstring& exe, const std::wstring& symbols, FILE* out);

}  // namespace bench
