#pragma once
// The application's title, the text of the task-bar button and of the error box's title
// bar. The program sets none, so it comes from the program file's name.
#include <string>
#include <string_view>

namespace bw {

// The program file's name without its folder (either separator), cut at its first ".",
// its first character unchanged and the rest in lower case: "C:\x\BINWISE.EXE" gives
// "Binwise". Lower-casing covers ASCII and the Latin-1 letters (U+00C0 to U+00DE); other
// characters are kept as they are.
std::u16string ApplicationTitle(std::u16string_view exePath);

}  // namespace bw
