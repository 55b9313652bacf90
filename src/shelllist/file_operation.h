#pragma once
// The shell's file operation (SHFileOperation) on lists of paths: copy, move, recycle and
// erase, with the shell's own confirmations and progress owned by a window.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace bw {

enum class FileOperationResult { Done, Declined };

// Runs the operation. `to` is empty for a delete, one directory, or one target per source
// with FOF_MULTIDESTFILES. Declined when the user said no to the shell's confirmation.
// A failure, or a delete that left every source where it was, raises an error
// ending the caller: under Wine, whose file operation shows no error box, bw::Error with
// the system's text; on Windows the shell has shown its own box, so the silent abort.
FileOperationResult RunFileOperation(HWND owner, UINT function,
                                     const std::vector<std::wstring>& from,
                                     const std::vector<std::wstring>& to, FILEOP_FLAGS flags);

}  // namespace bw
