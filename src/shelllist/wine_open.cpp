/*
 * Turns every item into a path before launching the first, so one unsuitable item refuses the
 * whole batch rather than leaving it half opened.
 */
#include "shelllist/wine_open.h"

#include <shellapi.h>

#include <string>

#include "shelllist/shell_text.h"

namespace bw {

bool OpenWineFiles(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items) {
    std::vector<std::wstring> paths;
    for (const auto& item : items) {
        // Set afresh for each item, because GetAttributesOf reads the mask as its question and
        // overwrites it with the answer.
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = item.Get();
        if (FAILED(folder->GetAttributesOf(1, &child, &attributes)) ||
            (attributes & SFGAO_FOLDER) || !(attributes & SFGAO_FILESYSTEM))
            return false;
        paths.push_back(DisplayNameOf(folder, child, SHGDN_FORPARSING));
        if (paths.back().empty()) return false;
    }
    for (const auto& path : paths) {
        SHELLEXECUTEINFOW run{sizeof run};
        run.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_LOG_USAGE;
        run.hwnd = owner;
        run.lpFile = path.c_str();
        run.nShow = SW_SHOWNORMAL;
        ShellExecuteExW(&run);  // reports its own failures
    }
    // Also reached with an empty list or after a failed launch.
    return true;
}

}  // namespace bw
