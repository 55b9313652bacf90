#include "shelllist/shell_text.h"

#include <shlwapi.h>

#include <cwchar>

#include "core/errors.h"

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

std::wstring TakeStrRet(STRRET& name, PCUITEMID_CHILD child) {
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&name, child, &text)) || !text) return {};
    std::wstring result(text);
    CoTaskMemFree(text);
    return result;
}

std::wstring DisplayNameOf(IShellFolder* folder, PCUITEMID_CHILD child, SHGDNF flags) {
    STRRET name{};
    if (FAILED(folder->GetDisplayNameOf(child, flags, &name))) return {};
    return TakeStrRet(name, child);
}

std::wstring UpperCase(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace bw
