// The names made from Wine's identifiers are the ones Wine's folders give for
// SHGDN_INFOLDER, with extensions shown, with one type's extension hidden by its
// "NeverShowExt" and with every extension hidden by the user's "HideFileExt".
#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "shell_items.h"
#include "shell_list_fixture.h"
#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"
#include "shelllist/wine_display_names.h"

namespace bwtest {
namespace {

constexpr wchar_t kAdvanced[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

std::wstring FolderName(IShellFolder* folder, PCUITEMID_CHILD id) {
    STRRET name{};
    if (FAILED(folder->GetDisplayNameOf(id, SHGDN_INFOLDER, &name))) return {};
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&name, id, &text)) || !text) return {};
    std::wstring result(text);
    CoTaskMemFree(text);
    return result;
}

// How many of the folder's items got a name made here, each checked against the folder's.
std::size_t ExpectSameNames(IShellFolder* folder) {
    bw::WineDisplayNames names(folder);
    std::size_t answered = 0;
    for (const auto& item : ListedItems(folder)) {
        std::wstring name = L"unchanged";
        if (!names.InFolderName(item.Get(), name)) {
            EXPECT_EQ(name, L"unchanged");
            continue;
        }
        ++answered;
        EXPECT_EQ(name, FolderName(folder, item.Get())) << Narrow(name);
    }
    return answered;
}

class WineDisplayNamesTest : public ShellListTest {
protected:
    void TearDown() override {
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".bwhidden");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"bwhidden.type");
        SHDeleteValueW(HKEY_CURRENT_USER, kAdvanced, L"HideFileExt");
        ShellListTest::TearDown();
    }
};

TEST_F(WineDisplayNamesTest, GivesTheNamesWinesFoldersGiveInEveryRegistryState) {
    for (const wchar_t* file :
         {L"a.txt", L"B.TXT", L".hidden", L".bwhidden", L"no extension", L"x.tar.gz", L"two. words",
          L"trailing.", L"shown.bwhidden", L"SHOWN2.BWHIDDEN", L"\u65e5\u672c.bwhidden"})
        MakeFile(Root() + L"\\" + file);
    MakeDir(Root() + L"\\folder.bwhidden");
    MakeFile(Root() + L"\\" + std::wstring(240, L'l') + L".bwhidden");
    MakeFile(DesktopDirectory() + L"\\on desktop.bwhidden");
    struct State {
        const char* what;
        bool neverShowExt, hideFileExt;
    } const states[] = {
        {"extensions shown", false, false},
        {"one type's extension hidden", true, false},
        {"every extension hidden", true, true},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        if (state.neverShowExt) {
            SHSetValueW(HKEY_CLASSES_ROOT, L".bwhidden", nullptr, REG_SZ, L"bwhidden.type",
                        sizeof L"bwhidden.type");
            SHSetValueW(HKEY_CLASSES_ROOT, L"bwhidden.type", L"NeverShowExt", REG_SZ, L"",
                        sizeof L"");
        }
        if (state.hideFileExt) {
            const DWORD on = 1;
            SHSetValueW(HKEY_CURRENT_USER, kAdvanced, L"HideFileExt", REG_DWORD, &on, sizeof on);
        }
        auto folder = BindShellFolder(Root());
        ASSERT_TRUE(folder);
        EXPECT_EQ(ExpectSameNames(folder.Get()), 13u) << "every item of the folder";
        auto top = BindShellFolder(L"");
        const std::size_t onDesktop = ExpectSameNames(top.Get());
        EXPECT_GE(onDesktop, 1u) << "the Desktop's files";
        EXPECT_LT(onDesktop, ListedItems(top.Get()).size()) << "not the Desktop's own items";
    }
    DeleteFileW((DesktopDirectory() + L"\\on desktop.bwhidden").c_str());
}

TEST_F(WineDisplayNamesTest, LeavesOtherFoldersToThemselves) {
    PIDLIST_ABSOLUTE drives = nullptr;
    ASSERT_HRESULT_SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives));
    auto top = BindShellFolder(L"");
    bw::ComPtr<IShellFolder> computer;
    ASSERT_HRESULT_SUCCEEDED(
        top->BindToObject(drives, nullptr, IID_IShellFolder, computer.PutVoid()));
    CoTaskMemFree(drives);
    EXPECT_EQ(ExpectSameNames(computer.Get()), 0u) << "My Computer is no file-system folder";
}

}  // namespace
}  // namespace bwtest
