#pragma once
// Pasting where Wine's folder menus do not: their "paste" (the background one) answers
// success and copies nothing. Used only under Wine.
#include <windows.h>

#include <string>

namespace bw {

// Copies, or moves when they were cut, the clipboard's files into the directory with the
// shell's file operation, its confirmations and progress; after a move the clipboard is
// emptied, as after the shell's own paste of a cut. Failures raise bw::Error with the
// system's text (Wine's file operation shows no box).
void PasteWineFileList(HWND owner, const std::wstring& directory);

}  // namespace bw
