#include "core/new_folder.h"

#include "core/decimal_text.h"

namespace bw {

std::u16string NewFolderName(int attempt) {
    std::u16string name = u"New Folder";
    if (attempt > 1) {
        name += u" (";
        name += DecimalText(attempt);
        name += u')';
    }
    return name;
}

std::u16string NewFolderWarningText(std::u16string_view systemError, std::u16string_view name) {
    const auto last = systemError.find_last_not_of(u" \r\n");
    systemError =
        last == std::u16string_view::npos ? std::u16string_view{} : systemError.substr(0, last + 1);
    std::u16string text = u"Unable to create the folder '";
    text += name;
    text += u"'\n\n";
    text += systemError;
    return text;
}

}  // namespace bw
