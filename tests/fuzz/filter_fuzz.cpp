// libFuzzer target for the filter texts a user can type: whatever the text, splitting
// never loses or invents characters, and a mask judged safe can only ever name entries
// inside the shown directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/error_text.h"
#include "core/file_filter.h"
#include "core/shortcut.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// After Windows trims a path component's trailing dots and blanks, is it a step out?
bool TrimsToDotStep(const std::u16string& mask) {
    size_t end = mask.find_last_not_of(u". ");
    return end == std::u16string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string typed(size / 2, u'\0');
    for (size_t i = 0; i < typed.size(); ++i) typed[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);

    const std::u16string filter = bw::TypedFilterText(typed);
    Require(filter.compare(0, 2, u"*.") == 0);

    std::u16string joined;
    for (const std::u16string& mask : bw::SplitFilter(filter)) {
        Require(!mask.empty());
        Require(mask.find(u';') == std::u16string::npos);
        joined += mask;
        if (bw::IsSafeMask(mask)) {
            Require(mask.find_first_of(std::u16string(u"\\/:\0", 4)) == std::u16string::npos);
            Require(!TrimsToDotStep(mask));
        }
    }
    std::u16string withoutSemicolons;
    for (char16_t c : filter)
        if (c != u';') withoutSemicolons += c;
    Require(joined == withoutSemicolons);

    // The other texts a user or the system can hand the core: no crash, sane results.
    const std::u16string box = bw::ErrorBoxText(typed, true);
    Require(box.empty() || box.back() <= u'.');
    (void)bw::ParseShortCut(typed);
    return 0;
}
