#include "shelllist/wine_paste.h"

#include <shlobj.h>

#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/data_object.h"
#include "shelllist/file_operation.h"
#include "shelllist/shell_text.h"

namespace bw {

void PasteWineFileList(HWND owner, const std::wstring& directory) {
    if (directory.empty()) return;
    ComPtr<IDataObject> data;
    const HRESULT got = OleGetClipboard(data.Put());
    if (FAILED(got)) ThrowSystemError(got);
    if (!data) return;

    const std::vector<std::wstring> from = DroppedFiles(data.Get());
    if (from.empty()) return;  // no files on the clipboard

    // Copy unless the clipboard says the files were cut.
    DWORD effect = DROPEFFECT_COPY;
    FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT)),
                     nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (SUCCEEDED(data->GetData(&format, &medium))) {
        if (auto value = static_cast<const DWORD*>(GlobalLock(medium.hGlobal))) {
            effect = *value;
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
    }
    const bool move = (effect & DROPEFFECT_MOVE) && !(effect & DROPEFFECT_COPY);

    // Failures raise with the system's text (Wine's file operation shows no box).
    const FileOperationResult result =
        RunFileOperation(owner, move ? FO_MOVE : FO_COPY, from, {directory}, FOF_ALLOWUNDO);
    // Moved files are no longer where the clipboard names them: as after the shell's own
    // paste of a cut, the clipboard is emptied.
    if (move && result == FileOperationResult::Done) OleSetClipboard(nullptr);
}

}  // namespace bw
