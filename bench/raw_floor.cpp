#include "raw_floor.h"

#include <shlwapi.h>

#include "shelllist/item_model.h"

namespace bench {

namespace {

IShellFolder* Bind(PCIDLIST_ABSOLUTE folder) {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    IShellFolder* bound = nullptr;
    if (ILIsEmpty(folder)) return desktop;
    desktop->BindToObject(folder, nullptr, IID_PPV_ARGS(&bound));
    desktop->Release();
    return bound;
}

// perItem(shell, child) returns true when it keeps the child (and frees it later).
template <class PerItem>
int Walk(PCIDLIST_ABSOLUTE folder, PerItem perItem) {
    IShellFolder* shell = Bind(folder);
    if (!shell) return -1;
    IEnumIDList* walk = nullptr;
    int count = 0;
    if (SUCCEEDED(shell->EnumObjects(
            nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &walk)) &&
        walk) {
        PITEMID_CHILD batch[256];
        ULONG fetched = 0;
        for (;;) {
            const HRESULT hr = walk->Next(256, batch, &fetched);
            for (ULONG i = 0; i < fetched; ++i) {
                PCUITEMID_CHILD child = batch[i];
                SFGAOF attributes = bw::kListedAttributes;
                shell->GetAttributesOf(1, &child, &attributes);
                if (!perItem(shell, batch[i])) CoTaskMemFree(batch[i]);
                ++count;
            }
            if (hr != S_OK || fetched == 0) break;
        }
        walk->Release();
    }
    shell->Release();
    return count;
}

}  // namespace

PIDLIST_ABSOLUTE ParseFolder(const std::wstring& path) {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    std::wstring text = path;
    PIDLIST_RELATIVE parsed = nullptr;
    desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &parsed, nullptr);
    desktop->Release();
    return reinterpret_cast<PIDLIST_ABSOLUTE>(parsed);
}

int RawWalk(PCIDLIST_ABSOLUTE folder) {
    return Walk(folder, [](IShellFolder*, PCUITEMID_CHILD) { return false; });
}

int RawWalkKeepingIds(PCIDLIST_ABSOLUTE folder, std::vector<PITEMID_CHILD>& kept) {
    return Walk(folder, [&](IShellFolder*, PITEMID_CHILD child) {
        kept.push_back(child);
        return true;
    });
}

int RawWalkWithNames(PCIDLIST_ABSOLUTE folder) {
    return Walk(folder, [](IShellFolder* shell, PCUITEMID_CHILD child) {
        STRRET name{};
        if (SUCCEEDED(shell->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &name))) {
            wchar_t text[MAX_PATH];
            StrRetToBufW(&name, child, text, MAX_PATH);
        }
        return false;
    });
}

int RawWildcard(const std::wstring& directory, const std::wstring& mask) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((directory + L"\\" + mask).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

}  // namespace bench
