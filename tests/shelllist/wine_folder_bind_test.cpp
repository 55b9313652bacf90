// Under Wine a plain file-system folder is made without the shell's look for its
// desktop.ini: the folder object must be the one the shell's own bind makes, wherever the
// folder is, and the shell must still bind every folder this does not know.
#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "shell_items.h"
#include "shell_list_fixture.h"
#include "shelllist/com_ptr.h"
#include "shelllist/folder_ref.h"
#include "shelllist/id_list.h"
#include "shelllist/wine_folder_bind.h"
#include "winbase/wine.h"

namespace bwtest {
namespace {

// Compares folder objects made by bw::BindWineFileFolder with those the Desktop folder's
// BindToObject returns for the same absolute identifier list. Answers flattens a folder object
// into a list of strings, so two objects agree when their lists are equal, and MakeTree gives the
// compared folders known contents to answer with. The first test collects lists both by parsing
// paths and by appending listed items to their parent's list; the second checks which folders are
// refused with an empty result.
class WineFolderBindTest : public ShellListTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        // GTEST_SKIP in SetUp also keeps the test body from running.
        if (!bw::RunningOnWine()) GTEST_SKIP() << "the shell binds every folder";
    }

    static std::wstring Parsing(IShellFolder* folder, PCUITEMID_CHILD id, SHGDNF how) {
        STRRET name{};
        wchar_t text[MAX_PATH] = L"";
        // A failed name becomes "?" instead of ending the test, so a failure on one side alone
        // shows up as a difference.
        if (FAILED(folder->GetDisplayNameOf(id, how, &name)) ||
            FAILED(StrRetToBufW(&name, id, text, MAX_PATH)))
            return L"?";
        return text;
    }

    // What a folder object answers with: its class, where it is, its target, and for each
    // of its items the name, the path and the path of what the item binds to.
    static std::vector<std::wstring> Answers(IShellFolder* folder) {
        std::vector<std::wstring> answers;
        bw::ComPtr<IPersistFolder3> persist;
        if (FAILED(folder->QueryInterface(IID_IPersistFolder3, persist.PutVoid())) || !persist)
            return {L"no persist"};
        CLSID kind{};
        // A GUID in text takes 38 characters and a terminator, so 64 is ample.
        wchar_t text[64] = L"?";
        if (SUCCEEDED(persist->GetClassID(&kind))) StringFromGUID2(kind, text, 64);
        answers.push_back(text);
        PERSIST_FOLDER_TARGET_INFO target{};
        const HRESULT targetFound = persist->GetFolderTargetInfo(&target);
        // The result code is recorded with the path, so both objects must succeed or fail alike;
        // the zeroed struct leaves an empty path if nothing is filled in.
        answers.push_back(std::to_wstring(targetFound) + L" " + target.szTargetParsingName);
        PIDLIST_ABSOLUTE where = nullptr;
        wchar_t path[MAX_PATH] = L"?";
        if (SUCCEEDED(persist->GetCurFolder(&where))) SHGetPathFromIDListW(where, path);
        answers.push_back(path);
        // GetCurFolder hands over a list the caller frees; after a failure this is null, which
        // CoTaskMemFree accepts.
        CoTaskMemFree(where);
        // Answers are compared by position, so the order in which the items come counts too.
        for (const auto& item : ListedItems(folder)) {
            answers.push_back(Parsing(folder, item.Get(), SHGDN_INFOLDER | SHGDN_FORPARSING));
            answers.push_back(Parsing(folder, item.Get(), SHGDN_FORPARSING));
            bw::ComPtr<IShellFolder> child;
            // An item that does not bind as a folder adds only its two names; one that does is
            // followed a single level down.
            if (SUCCEEDED(
                    folder->BindToObject(item.Get(), nullptr, IID_IShellFolder, child.PutVoid())) &&
                child) {
                for (const auto& inner : ListedItems(child.Get()))
                    answers.push_back(Parsing(child.Get(), inner.Get(), SHGDN_FORPARSING));
            }
        }
        return answers;
    }

    void MakeTree(const std::wstring& at) {
        MakeDir(at);
        MakeFile(at + L"\\a.txt");
        MakeFile(at + L"\\.hidden");
        MakeFile(at + L"\\\u65e5\u672c.txt");
        MakeDir(at + L"\\Sub dir");
        MakeFile(at + L"\\Sub dir\\inner.txt");
    }
};

TEST_F(WineFolderBindTest, MakesTheFolderTheShellMakesWhereverItIs) {
    MakeTree(At(L"outer"));
    MakeTree(At(L"outer\\inner"));
    const std::wstring onDesktop = DesktopDirectory() + L"\\bw_bind";
    MakeTree(onDesktop);
    wchar_t personal[MAX_PATH] = L"";
    ASSERT_HRESULT_SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, personal));
    const std::wstring inPersonal = std::wstring(personal) + L"\\bw_bind";
    MakeTree(inPersonal);

    auto desktop = bw::DesktopFolder();
    std::vector<bw::AbsoluteIdList> folders;
    for (const std::wstring& path : {Root(), At(L"outer"), At(L"outer\\inner"), onDesktop})
        folders.push_back(bw::ParseShellPath(path).value());
    // Personal's own items, as its list shows them.
    const auto personalId = bw::SpecialFolderIdList(CSIDL_PERSONAL).value();
    auto personalFolder = BindSpecialFolder(CSIDL_PERSONAL);
    ASSERT_TRUE(personalFolder);
    // The list built here runs through Personal's own identifier, not through the parsed
    // file-system path.
    for (const auto& item : ListedItems(personalFolder.Get()))
        if (Parsing(personalFolder.Get(), item.Get(), SHGDN_INFOLDER) == L"bw_bind")
            folders.push_back(bw::IdListAppend(personalId.Get(), item.Get()));
    // Four parsed paths and one match in Personal make five; a missing or doubled match stops the
    // test.
    ASSERT_EQ(folders.size(), 5u) << "the folder inside Personal is listed";
    // The Desktop's own items are listed as the Desktop's.
    for (const auto& item : ListedItems(desktop.Get()))
        if (Parsing(desktop.Get(), item.Get(), SHGDN_INFOLDER) == L"bw_bind")
            folders.push_back(bw::IdListAppend(bw::DesktopIdList().Get(), item.Get()));
    ASSERT_EQ(folders.size(), 6u) << "the folder on the Desktop is listed there";

    for (const auto& folder : folders) {
        auto made = bw::BindWineFileFolder(folder.Get());
        ASSERT_TRUE(made) << "a plain folder is made here";
        bw::ComPtr<IShellFolder> bound;
        // An absolute list is relative to the Desktop, the root of the namespace, so the Desktop
        // can bind the whole of it.
        ASSERT_HRESULT_SUCCEEDED(
            desktop->BindToObject(folder.Get(), nullptr, IID_IShellFolder, bound.PutVoid()));
        const auto theirs = Answers(bound.Get());
        // Guards against two equally empty results passing as equal. A MakeTree folder gives 3
        // strings for itself, 2 for each of at least three items and 1 for inner.txt: 10 or more.
        EXPECT_GT(theirs.size(), 8u);
        EXPECT_EQ(Answers(made.Get()), theirs);
    }
    RemoveTree(onDesktop);
    RemoveTree(inPersonal);
}

TEST_F(WineFolderBindTest, LeavesEveryOtherFolderToTheShell) {
    // Virtual folders, a drive, and a folder whose desktop.ini Windows would read.
    std::vector<bw::AbsoluteIdList> others;
    // Personal itself is refused, although a plain folder inside it is made in the test above.
    for (int csidl : {CSIDL_DRIVES, CSIDL_PERSONAL, CSIDL_BITBUCKET})
        others.push_back(bw::SpecialFolderIdList(csidl).value());
    others.push_back(bw::ParseShellPath(L"C:\\").value());
    for (const auto& other : others) EXPECT_FALSE(bw::BindWineFileFolder(other.Get()));

    const std::wstring kept = At(L"kept");
    MakeTree(kept);
    ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto keptId = bw::ParseShellPath(kept).value();
    // Read back because the file system may not keep the attribute on a directory; the refusal is
    // expected only where it did.
    const bool marked = (GetFileAttributesW(kept.c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
    if (marked) {
        EXPECT_FALSE(bw::BindWineFileFolder(keptId.Get())) << "a read-only folder";
    }
    EXPECT_TRUE(bw::BindFolder(keptId.Get())) << "the shell binds it";
    // Windows will not remove a directory that is still read-only.
    SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace bwtest
