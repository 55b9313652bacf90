#pragma once
// The core's UTF-16 strings and the Windows side's wide ones are the same 2-byte units:
// conversions are casts. Header-only: the form layer takes these two from here too, which
// ties it to nothing else of the shell list.
#include <string>
#include <string_view>

namespace bw {

inline std::wstring ToWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::u16string ToU16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace bw
