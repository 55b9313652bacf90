#include "core/file_filter.h"

namespace bw {

std::vector<std::u16string> SplitFilter(std::u16string_view text) {
    std::vector<std::u16string> masks;
    while (!text.empty()) {
        const auto semicolon = text.find(u';');
        const auto piece = text.substr(0, semicolon);
        if (!piece.empty()) masks.emplace_back(piece);
        if (semicolon == std::u16string_view::npos) break;
        text.remove_prefix(semicolon + 1);
    }
    return masks;
}

bool FilterIsEverything(std::u16string_view text) { return text == u"*" || text == u"*.*"; }

bool IsSafeMask(std::u16string_view mask) {
    if (mask.empty()) return false;
    if (mask.find_first_of(std::u16string_view(u"\\/:\0", 4)) != std::u16string_view::npos)
        return false;
    return mask.find_first_not_of(u". ") != std::u16string_view::npos;
}

std::u16string ExtensionFilterText(int selectedIndex, std::u16string_view boxText) {
    if (selectedIndex == 0) return u"*.*";
    return TypedFilterText(boxText);
}

std::u16string TypedFilterText(std::u16string_view editText) {
    return u"*." + std::u16string(editText);
}

}  // namespace bw
