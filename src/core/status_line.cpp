#include "core/status_line.h"

#include "core/decimal_text.h"

namespace bw {

std::u16string StatusLine(std::u16string_view folderPath, int itemCount) {
    std::u16string line(folderPath);
    line += u"    ";
    line += DecimalText(itemCount);
    line += u" object(s)";
    return line;
}

}  // namespace bw
