#include "shell_items.h"

#include <gtest/gtest.h>

namespace bwtest {

bw::ComPtr<IShellFolder> BindShellFolder(const std::wstring& path) {
    bw::ComPtr<IShellFolder> desktop;
    EXPECT_HRESULT_SUCCEEDED(SHGetDesktopFolder(desktop.Put()));
    if (path.empty()) return desktop;
    std::wstring text = path;
    PIDLIST_RELATIVE parsed = nullptr;
    EXPECT_HRESULT_SUCCEEDED(
        desktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &parsed, nullptr));
    bw::ComPtr<IShellFolder> folder;
    EXPECT_HRESULT_SUCCEEDED(
        desktop->BindToObject(parsed, nullptr, IID_IShellFolder, folder.PutVoid()));
    CoTaskMemFree(parsed);
    return folder;
}

bw::ComPtr<IShellFolder> BindSpecialFolder(int csidl) {
    bw::ComPtr<IShellFolder> desktop;
    EXPECT_HRESULT_SUCCEEDED(SHGetDesktopFolder(desktop.Put()));
    PIDLIST_ABSOLUTE location = nullptr;
    EXPECT_HRESULT_SUCCEEDED(SHGetSpecialFolderLocation(nullptr, csidl, &location));
    bw::ComPtr<IShellFolder> folder;
    if (desktop && location) {
        EXPECT_HRESULT_SUCCEEDED(
            desktop->BindToObject(location, nullptr, IID_IShellFolder, folder.PutVoid()));
    }
    CoTaskMemFree(location);
    return folder;
}

std::vector<bw::ChildIdList> ListedItems(IShellFolder* folder) {
    std::vector<bw::ChildIdList> items;
    bw::ComPtr<IEnumIDList> walk;
    if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                            walk.Put()) != S_OK ||
        !walk)
        return items;
    PITEMID_CHILD child = nullptr;
    while (walk->Next(1, &child, nullptr) == S_OK) items.push_back(bw::ChildIdList::Adopt(child));
    return items;
}

}  // namespace bwtest
