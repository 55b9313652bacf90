#pragma once
// What a dropped file list is made to do where the shell's own drop targets do nothing
// (see drop_target_sites.h): the shell's file operation, with its confirmations, progress
// and error boxes owned by `owner`.
#include <windows.h>

#include <string>
#include <vector>

namespace bw {

// Copies or moves the files into `directory`. A file copied into the directory it is
// already in gets the name the shell gives such copies ("Copy of a.txt", then
// "Copy (2) of a.txt", ...); a file moved there stays as it is. True when the
// operation ran to the end without the user calling it off.
bool CopyOrMoveFiles(HWND owner, const std::vector<std::wstring>& files,
                     const std::wstring& directory, bool move);

// Sends the files to the Recycle Bin, after the shell's confirmation.
bool RecycleFiles(HWND owner, const std::vector<std::wstring>& files);

// Starts `program` with the files as its arguments, each in quotes.
bool RunProgramWith(HWND owner, const std::wstring& program,
                    const std::vector<std::wstring>& files);

}  // namespace bw
