#pragma once
// The core's UTF-16 strings and the Windows side's wide ones are the same 2-byte units:
// conversions are casts.
#include <string>
#include <string_view>

namespace bw {

inline std::wstring ToWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::u16string ToU16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// Text in the ANSI code page (std::exception::what()) as wide text.
std::wstring AnsiToWide(std::string_view text);

}  // namespace bw
