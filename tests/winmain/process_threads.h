#pragma once
// The threads of the test's own process, for tests of threads that end on their own.
#include <windows.h>

#include <cstddef>
#include <set>

namespace bwtest {

std::size_t ThreadCount();
// Waits up to five seconds for the process to have `count` threads.
bool ThreadsComeTo(std::size_t count);
std::set<DWORD> ThreadIds();
// Waits up to five seconds for the thread to be gone.
bool ThreadEnds(DWORD id);

}  // namespace bwtest
