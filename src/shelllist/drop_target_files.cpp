#include "shelllist/drop_target_files.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "shelllist/file_operation.h"
#include "winbase/file_paths.h"

namespace bw {

namespace {

std::wstring FileName(const std::wstring& path) {
    const auto slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A free name for a copy of `name` in `directory`, the way the shell names them.
std::wstring CopyName(const std::wstring& directory, const std::wstring& name,
                      const std::vector<std::wstring>& taken) {
    auto isFree = [&](const std::wstring& candidate) {
        if (Exists(JoinPath(directory, candidate))) return false;
        for (const auto& other : taken)
            if (_wcsicmp(other.c_str(), candidate.c_str()) == 0) return false;
        return true;
    };
    std::wstring candidate = L"Copy of " + name;
    for (int n = 2; !isFree(candidate); ++n)
        candidate = L"Copy (" + std::to_wstring(n) + L") of " + name;
    return candidate;
}

bool Run(HWND owner, UINT function, const std::vector<std::wstring>& from,
         const std::vector<std::wstring>& to, FILEOP_FLAGS flags) {
    return RunFileOperation(owner, function, from, to, flags) == FileOperationResult::Done;
}

}  // namespace

bool CopyOrMoveFiles(HWND owner, const std::vector<std::wstring>& files,
                     const std::wstring& directory, bool move) {
    std::vector<std::wstring> from, to, names;
    bool renamed = false;
    for (const auto& file : files) {
        const bool here = SameDirectory(ParentDirectory(file), directory);
        if (here && move) continue;
        std::wstring name = FileName(file);
        if (here) {
            name = CopyName(directory, name, names);
            renamed = true;
        }
        from.push_back(file);
        names.push_back(name);
        to.push_back(JoinPath(directory, name));
    }
    if (from.empty()) return true;
    // The shell names the target of each file only when told so; otherwise pTo is the
    // directory they all go to.
    if (!renamed) to = {WithoutTrailingSlash(directory)};
    return Run(owner, move ? FO_MOVE : FO_COPY, from, to,
               FOF_ALLOWUNDO | (renamed ? FOF_MULTIDESTFILES : 0));
}

bool RecycleFiles(HWND owner, const std::vector<std::wstring>& files) {
    return Run(owner, FO_DELETE, files, {}, FOF_ALLOWUNDO);
}

bool RunProgramWith(HWND owner, const std::wstring& program,
                    const std::vector<std::wstring>& files) {
    std::wstring arguments;
    for (const auto& file : files) {
        if (!arguments.empty()) arguments += L' ';
        arguments += L'"' + file + L'"';
    }
    SHELLEXECUTEINFOW run{sizeof run};
    run.fMask = SEE_MASK_FLAG_DDEWAIT;
    run.hwnd = owner;
    run.lpFile = program.c_str();
    run.lpParameters = arguments.c_str();
    const std::wstring directory = ParentDirectory(program);
    run.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    run.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&run) != FALSE;  // the shell shows its own error box
}

}  // namespace bw
