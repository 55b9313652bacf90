#include "core/error_text.h"

namespace bw {

std::u16string ErrorBoxText(std::u16string_view message, bool systemText) {
    if (systemText) {
        auto last = message.find_last_not_of(u" \r\n.");
        message =
            last == std::u16string_view::npos ? std::u16string_view{} : message.substr(0, last + 1);
    }
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

}  // namespace bw
