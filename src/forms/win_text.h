#pragma once
// Text conversions between the core's UTF-16 strings and the Windows side's wide ones,
// and the system's error texts.
#include <windows.h>

#include <string>
#include <string_view>

#include "shelllist/wide_text.h"

namespace bw {

// Text in the ANSI code page (std::exception::what()) as wide text.
std::wstring AnsiToWide(std::string_view text);

}  // namespace bw
