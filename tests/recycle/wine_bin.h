/*
 * Lists the bin once, on construction, through the desktop folder, so a Bin is a snapshot that
 * later recycling doesn't change.
 */
#pragma once
// The Recycle Bin's folder and the items its own enumeration gives, released at the end
// of the test.
#include <shlobj.h>

#include <vector>

namespace bwtest {

struct Bin {
    IShellFolder* folder = nullptr;
    std::vector<PITEMID_CHILD> items;
    Bin() {
        IShellFolder* desktop = nullptr;
        SHGetDesktopFolder(&desktop);
        PIDLIST_ABSOLUTE pidl = nullptr;
        SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &pidl);
        desktop->BindToObject(pidl, nullptr, IID_PPV_ARGS(&folder));
        CoTaskMemFree(pidl);
        desktop->Release();
        IEnumIDList* e = nullptr;
        // EnumObjects can return S_FALSE with no enumerator, so anything but S_OK leaves items
        // empty.
        if (folder &&
            folder->EnumObjects(nullptr,
                                SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                                &e) == S_OK &&
            e) {
            PITEMID_CHILD child;
            while (e->Next(1, &child, nullptr) == S_OK) items.push_back(child);
            e->Release();
        }
    }
    ~Bin() {
        for (auto c : items) CoTaskMemFree(c);
        if (folder) folder->Release();
    }
    // A copy would free the same ID lists and release the folder twice.
    Bin(const Bin&) = delete;
    Bin& operator=(const Bin&) = delete;
    // The pointers still belong to this object: callers must not free them or use them after it is
    // gone.
    std::vector<PCUITEMID_CHILD> All() const { return {items.begin(), items.end()}; }
};

}  // namespace bwtest
