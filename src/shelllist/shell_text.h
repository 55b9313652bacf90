#pragma once
// Texts between the core's UTF-16 strings, the shell's STRRET results and the system's
// error wording.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <string_view>

#include "shelllist/wide_text.h"

namespace bw {

// The system's text for an error code (an HRESULT or a Win32 code), as it comes; where the
// system has none, "Error 0x" and the code in hex.
std::wstring SystemText(HRESULT code);
// Raises bw::Error with the system's text for the code.
[[noreturn]] void ThrowSystemError(HRESULT code);
inline void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr)) ThrowSystemError(hr);
}

// A shell name result as text; the STRRET's memory is freed.
std::wstring TakeStrRet(STRRET& name, PCUITEMID_CHILD child);
// The name of a child in its folder, or an empty text when the folder gives none.
std::wstring DisplayNameOf(IShellFolder* folder, PCUITEMID_CHILD child, SHGDNF flags);

// The text in upper case, by the system's rules (the same the file system's matching uses).
std::wstring UpperCase(std::wstring text);

}  // namespace bw
