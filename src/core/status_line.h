#pragma once
// The status bar's text for the shown folder.
#include <string>
#include <string_view>

namespace bw {

// The folder's path (empty for a folder without one), four blanks, the item count in
// decimal without separators, and " object(s)".
std::u16string StatusLine(std::u16string_view folderPath, int itemCount);

}  // namespace bw
