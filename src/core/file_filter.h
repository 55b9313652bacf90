#pragma once
// File filter texts: one or more wildcard masks separated by ";", and the texts the
// browser window's extension boxes make of what the user chose or typed.
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The masks of a filter text, split at ";". Empty pieces are skipped; blanks are kept,
// so " *.txt" stays a mask of its own with its leading blank.
std::vector<std::u16string> SplitFilter(std::u16string_view text);

// True when the filter lets every item through without a search: exactly "*" or "*.*".
bool FilterIsEverything(std::u16string_view text);

// A mask is only a name pattern inside the shown directory. Given to the file system's
// wildcard search after that directory, a mask holding a separator, a drive or stream
// colon, a NUL, or one that is only dots and blanks (".", "..", ".. ", which Windows trims
// to a ".." step) would search another directory. Such a mask matches nothing.
bool IsSafeMask(std::u16string_view mask);

// The filter for the extension box: "*.*" for its entry 0 ("ALL"), otherwise (also with no
// entry selected, index -1) "*." followed by the box's text.
std::u16string ExtensionFilterText(int selectedIndex, std::u16string_view boxText);

// The filter for a typed extension: "*." followed by the text as it is, unchecked.
std::u16string TypedFilterText(std::u16string_view editText);

}  // namespace bw
