#pragma once
// Raising the system's error for a failed Windows call.
#include <windows.h>

#include <string>

namespace bw {

// The system's text for an error code (FormatMessage), as it comes.
std::wstring SystemErrorText(DWORD code);
// Throws bw::Error with the system's text for GetLastError() (a system text).
[[noreturn]] void ThrowLastError();

}  // namespace bw
