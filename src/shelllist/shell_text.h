#pragma once
// Texts of the shell: its STRRET results, items' names, the file system's case.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <string_view>

#include "winbase/system_text.h"
#include "winbase/wide_text.h"

namespace bw {

// A shell name result as text; the STRRET's memory is freed.
std::wstring TakeStrRet(STRRET& name, PCUITEMID_CHILD child);
// The name of a child in its folder, or an empty text when the folder gives none.
std::wstring DisplayNameOf(IShellFolder* folder, PCUITEMID_CHILD child, SHGDNF flags);

// The text in upper case, by the system's rules (the same the file system's matching uses).
std::wstring UpperCase(std::wstring text);

}  // namespace bw
