#include "shelllist/file_operation.h"

#include "core/errors.h"
#include "shelllist/shell_text.h"
#include "winbase/file_paths.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// Double-NUL-terminated list for SHFileOperation.
std::wstring PathList(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const auto& path : paths) {
        list += path;
        list += L'\0';
    }
    list += L'\0';
    return list;
}

[[noreturn]] void Fail(HRESULT error) {
    if (!RunningOnWine()) throw Abort();
    ThrowSystemError(error);
}

// The HRESULT for a result of SHFileOperation, which gives Win32 codes and its own DE_
// codes from the days of Windows 95 side by side.
HRESULT FileOperationError(int result) {
    switch (result) {
        case 0x71:  // DE_SAMEFILE
        case 0x7D:  // DE_DESTSAMETREE
        case 0x76:  // DE_DESTSUBTREE
            return HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER);
        case 0x75:  // DE_OPCANCELLED
            return HRESULT_FROM_WIN32(ERROR_CANCELLED);
        case 0x78:  // DE_ACCESSDENIEDSRC
        case 0x86:  // DE_ROOTDIR
            return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
        case 0x79:  // DE_PATHTOODEEP
        case 0x81:  // DE_FILENAMETOOLONG
            return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
        case 0x7C:  // DE_INVALIDFILES
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        case 0x402:    // an unknown error
        case 0x10000:  // ERRORONDEST
            return E_FAIL;
    }
    if (result >= 0x71 && result <= 0xB7) return E_FAIL;  // the rest of the DE_ codes
    return HRESULT_FROM_WIN32(static_cast<DWORD>(result));
}

}  // namespace

FileOperationResult RunFileOperation(HWND owner, UINT function,
                                     const std::vector<std::wstring>& from,
                                     const std::vector<std::wstring>& to, FILEOP_FLAGS flags) {
    if (from.empty()) return FileOperationResult::Done;
    // Wine's file operation builds its paths in MAX_PATH buffers and goes on with a path
    // cut short, which can name another file or the folder itself; and a path that fills
    // the buffer may be one Wine has cut already. Such a path is refused before it gets
    // there.
    if (RunningOnWine()) {
        for (const auto* list : {&from, &to})
            for (const auto& path : *list)
                if (path.size() >= MAX_PATH - 1)
                    ThrowSystemError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
    }
    const std::wstring fromList = PathList(from);
    const std::wstring toList = PathList(to);
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = owner;
    operation.wFunc = function;
    operation.pFrom = fromList.c_str();
    operation.pTo = to.empty() ? nullptr : toList.c_str();
    operation.fFlags = flags;
    const int result = SHFileOperationW(&operation);
    if (operation.fAnyOperationsAborted) return FileOperationResult::Declined;
    if (result != 0) {
        const HRESULT error = FileOperationError(result);
        if (error == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return FileOperationResult::Declined;
        Fail(error);
    }
    // Wine's file operation can answer success for files it could not touch: a delete
    // that left every one of them in place did nothing of what was asked. (A move may
    // rightly leave them all, where the user said no to replacing each target.)
    if (function == FO_DELETE) {
        bool anyGone = false;
        for (const auto& path : from) anyGone = anyGone || !Exists(path);
        // Nothing moved out of its folder, nothing declined: the files' folder or the bin
        // refused them.
        if (!anyGone) Fail(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    }
    return FileOperationResult::Done;
}

}  // namespace bw
