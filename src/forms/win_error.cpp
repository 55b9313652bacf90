#include "forms/win_error.h"

#include "core/errors.h"
#include "forms/win_text.h"

namespace bw {

std::wstring AnsiToWide(std::string_view text) {
    if (text.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::wstring SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : L"Error " + std::to_wstring(code);
    if (buffer) LocalFree(buffer);
    return text;
}

void ThrowLastError() {
    DWORD code = GetLastError();
    // A call that failed without saying why (Wine's window creation with no display) must
    // not read "The operation completed successfully".
    if (code == ERROR_SUCCESS) code = static_cast<DWORD>(E_FAIL);
    throw Error(ToU16(SystemErrorText(code)), true);
}

}  // namespace bw
