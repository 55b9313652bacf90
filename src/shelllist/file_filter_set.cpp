#include "shelllist/file_filter_set.h"

#include "core/file_filter.h"
#include "shelllist/shell_text.h"

namespace bw {

FilterSet::FilterSet(const std::wstring& directory, std::u16string_view filterText) {
    if (directory.empty() || filterText.empty() || FilterIsEverything(filterText)) return;
    active_ = true;
    std::wstring base = directory;
    if (base.back() != L'\\') base += L'\\';
    for (const auto& mask : SplitFilter(filterText)) {
        if (!IsSafeMask(mask)) continue;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((base + ToWide(mask)).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                upperNames_.insert(UpperCase(found.cFileName));
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

bool FilterSet::Passes(bool isFolder, const std::wstring& fileName) const {
    if (!active_ || isFolder) return true;
    return upperNames_.count(UpperCase(fileName)) != 0;
}

}  // namespace bw
