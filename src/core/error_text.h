#pragma once
// The text of the application's error box.
#include <string>
#include <string_view>

namespace bw {

// A system text (the system's wording for an error code) first loses its trailing blanks,
// line breaks and periods. Then a "." is appended unless the text ends in a character that
// sorts at or before "." (so "!" and ")" get none, a letter gets one). An empty text stays
// empty.
std::u16string ErrorBoxText(std::u16string_view message, bool systemText);

}  // namespace bw
