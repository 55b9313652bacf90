#pragma once
// The system's wording of an error code, and raising it as the program's error.
#include <windows.h>

#include <string>

namespace bw {

// The system's text for an error code (an HRESULT or a Win32 code), as it comes; where the
// system has none, "Error 0x" and the code in hex.
std::wstring SystemText(HRESULT code);
// Raises bw::Error with the system's text for the code.
[[noreturn]] void ThrowSystemError(HRESULT code);
inline void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr)) ThrowSystemError(hr);
}
// Raises bw::Error with the system's text for GetLastError().
[[noreturn]] void ThrowLastError();

}  // namespace bw
