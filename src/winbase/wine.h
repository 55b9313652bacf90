#pragma once
// The one test of Wine. Every bridge around what Wine 8 lacks or breaks asks it, so the
// shell's own route is kept on Windows.

namespace bw {

// True when the program runs under Wine (ntdll exports wine_get_version).
bool RunningOnWine();

}  // namespace bw
