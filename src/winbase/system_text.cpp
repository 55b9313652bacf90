#include "winbase/system_text.h"

#include <cwchar>

#include "core/errors.h"
#include "winbase/wide_text.h"

namespace bw {

std::wstring SystemText(HRESULT code) {
    // Win32 errors wrapped as HRESULTs have their text under the plain code.
    DWORD id = static_cast<DWORD>(code);
    if (HRESULT_FACILITY(code) == FACILITY_WIN32) id = HRESULT_CODE(code);
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, id, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length && buffer) text.assign(buffer, length);
    if (buffer) LocalFree(buffer);
    // Wine has no text for many COM and OLE codes (E_NOINTERFACE, E_UNEXPECTED, the
    // clipboard's): an error box must still say something.
    if (text.find_first_not_of(L" \r\n.") == std::wstring::npos) {
        wchar_t number[32];
        swprintf(number, 32, L"Error 0x%08lX", static_cast<unsigned long>(code));
        text = number;
    }
    return text;
}

void ThrowSystemError(HRESULT code) { throw Error(ToU16(SystemText(code)), true); }

void ThrowLastError() {
    DWORD code = GetLastError();
    // A call that failed without saying why (Wine's window creation with no display) must
    // not read "The operation completed successfully".
    if (code == ERROR_SUCCESS) code = static_cast<DWORD>(E_FAIL);
    ThrowSystemError(static_cast<HRESULT>(code));
}

}  // namespace bw
