#include "core/size_text.h"

#include <algorithm>

namespace bw {

std::u16string SizeInKilobytes(std::uint64_t bytes, std::u16string_view thousandsSeparator) {
    std::uint64_t kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);

    // Built backwards, three digits at a time.
    std::u16string text = u"BK";
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            text.append(thousandsSeparator.rbegin(), thousandsSeparator.rend());
        text += static_cast<char16_t>(u'0' + kilobytes % 10);
        kilobytes /= 10;
        ++digits;
    } while (kilobytes != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace bw
