#include "core/app_title.h"

namespace bw {
namespace {

char16_t ToLowerLatin1(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    // U+00D7 (multiplication sign) sits among the capitals but has no lower case.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 32);
    return c;
}

}  // namespace

std::u16string ApplicationTitle(std::u16string_view exePath) {
    std::u16string_view name = exePath;
    if (auto slash = name.find_last_of(u"\\/"); slash != std::u16string_view::npos)
        name.remove_prefix(slash + 1);
    if (auto dot = name.find(u'.'); dot != std::u16string_view::npos) name = name.substr(0, dot);

    std::u16string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = ToLowerLatin1(title[i]);
    return title;
}

}  // namespace bw
