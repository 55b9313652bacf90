#pragma once
// The effect of a drop as the shell picks it from the keys held and the drive.
#include <windows.h>
#include <ole2.h>

#include <string>

namespace bw {

// Ctrl copies, Shift moves, Ctrl+Shift or Alt links; with none of them, a move within one
// drive and a copy from another. Where the source does not allow the effect asked for by a
// key there is none; where it does not allow the default, the first it allows of copy,
// move and link.
DWORD ShellDropEffect(DWORD keys, DWORD allowed, bool sameDrive);

// Whether two paths lie on one drive (the same drive letter, or the same share).
bool SameDrive(const std::wstring& a, const std::wstring& b);

}  // namespace bw
