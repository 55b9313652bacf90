#pragma once
// The names the list's New folder tries, and its warning when it cannot create one.
#include <string>
#include <string_view>

namespace bw {

inline constexpr int kNewFolderAttempts = 50;
inline constexpr std::u16string_view kNewFolderWarningTitle = u"Warning";

// Attempt 1 is "New Folder"; attempts 2 to 50 append " (n)": "New Folder (2)".
std::u16string NewFolderName(int attempt);

// "Unable to create the folder '<name>'", an empty line, then the system's text for the
// error without its trailing line break and blanks (its period stays).
std::u16string NewFolderWarningText(std::u16string_view systemError, std::u16string_view name);

}  // namespace bw
