// Faults of access rights, on the real browser window: a folder nobody may read, a folder
// nobody may write (New folder's warning box, exactly), and a bin that cannot take files.
//
// Access rights are Unix modes under Wine, and root passes every mode: ctest runs these
// with the capabilities that let root do so taken away (setpriv), and each test skips
// itself where the modes do not hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "forms/application.h"
#include "rel_boxes.h"
#include "rel_browser.h"
#include "rel_files.h"
#include "shelllist/shell_list.h"
#include "shelllist/shell_text.h"
#include "winmain/dialog_answerer.h"

namespace reltest {
namespace {

using bw::ToU16;
using bw::ToWide;

constexpr DWORD kSettleMs = 2000 + 1500;

bool Chmod(const std::string& mode, const std::wstring& path) {
    return RunUnix("chmod " + mode + " " + ShellQuote(UnixPath(path)));
}

class AccessFaults : public ::testing::Test {
protected:
    void SetUp() override {
        UseApplicationErrorBox();
        ResetBrowser();
        ClearTrash();
        root_ = NewRoot(L"access");
        MakeFile(root_ + L"\\outside.txt", "outside");
        locked_ = root_ + L"\\locked";
        MakeDir(locked_);
        MakeFile(locked_ + L"\\inside.txt", "inside");
        errors_ = ErrorsRaised();
    }
    void TearDown() override {
        Chmod("-R u+rwx", root_);
        if (!TrashFolder().empty()) Chmod("u+rwx", TrashFolder() + L"\\files");
        ResetBrowser();
        RemoveTree(root_);
        ClearTrash();
    }
    static std::string Boxes(const std::vector<bwtest::SeenDialog>& boxes) {
        std::string all;
        for (const auto& box : boxes)
            all += " ['" + Utf8(box.title) + "': " + Utf8(BoxText(box)) + "]";
        return all;
    }

    std::wstring root_, locked_;
    int errors_ = 0;
};

TEST_F(AccessFaults, NewFolderInAReadOnlyFolderShowsItsWarningExactly) {
    ASSERT_TRUE(Chmod("a-w", locked_));
    if (CreateDirectoryW((locked_ + L"\\probe").c_str(), nullptr)) {
        RemoveDirectoryW((locked_ + L"\\probe").c_str());
        GTEST_SKIP() << "the folder's mode does not hold here (root with its capabilities)";
    }
    NoteFault("New folder in a read-only folder");
    ShowFolder(locked_);
    ASSERT_EQ(ListedNames(), std::vector<std::wstring>{L"inside.txt"});
    const auto before = TreeNames(root_);
    bwtest::DialogAnswerer answerer(IDOK);
    bw::Guarded([&] { Browser().NewFolderClick(Browser().NewFolder); });
    Settle();
    const auto boxes = answerer.Seen();
    ASSERT_EQ(boxes.size(), 1u) << Boxes(boxes);
    EXPECT_EQ(boxes[0].title, L"Warning");
    std::wstring reason = bw::SystemText(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r')) reason.pop_back();
    EXPECT_EQ(BoxText(boxes[0]), L"Unable to create the folder 'New Folder'\n\n" + reason);
    ExpectClearBoxes(boxes);
    EXPECT_EQ(TreeNames(root_), before);
    // The failure left no mark that would hide the next change from outside.
    ASSERT_TRUE(Chmod("u+w", locked_));
    ASSERT_TRUE(RunUnix("touch " + ShellQuote(UnixPath(locked_) + "/later.txt")));
    EXPECT_TRUE(bwtest::PumpUntil([&] { return RowOf(L"later.txt") >= 0; }, kSettleMs));
    EXPECT_EQ(ErrorsRaised(), errors_);
}

TEST_F(AccessFaults, AFolderNobodyMayReadListsNothingAndLosesNothing) {
    ASSERT_TRUE(Chmod("000", locked_));
    if (ReadText(locked_ + L"\\inside.txt") == "inside")
        GTEST_SKIP() << "the folder's mode does not hold here (root with its capabilities)";
    NoteFault("a folder nobody may read");
    ShowFolder(root_);
    bwtest::DialogAnswerer answerer(IDOK);
    SelectRows({L"locked"});
    ASSERT_EQ(BrowserList().SelectedIndices().size(), 1u);
    bw::Guarded([&] { Browser().PTShellList1DblClick(nullptr); });
    Settle();
    std::printf("access: opening a folder nobody may read: in '%s', %d items;%s\n",
                Utf8(ToWide(BrowserList().Folder.GetPath())).c_str(), BrowserList().ItemCount(),
                Boxes(answerer.Seen()).c_str());
    EXPECT_EQ(BrowserList().ItemCount(), 0);
    // Everything a user could try there does nothing.
    PressListKey(VK_F5);
    PressListKey('A', true);
    PressListKey(VK_DELETE);
    bw::Guarded([&] { Browser().NewFolderClick(Browser().NewFolder); });
    Browser().Edit1->SetText(L"txt");
    bw::Guarded([&] { Browser().Edit1DblClick(Browser().Edit1); });
    Settle();
    ExpectClearBoxes(answerer.Seen());
    bw::Guarded([&] { Browser().UPOneClick(Browser().UPOne); });
    EXPECT_EQ(ToWide(BrowserList().Folder.GetPath()), root_);
    ASSERT_TRUE(Chmod("u+rwx", locked_));
    EXPECT_EQ(ReadText(locked_ + L"\\inside.txt"), "inside");
    EXPECT_EQ(DiskNames(locked_), std::set<std::wstring>{L"inside.txt"});
}

TEST_F(AccessFaults, ARenameInAReadOnlyFolderShowsTheSystemsReasonAndKeepsTheName) {
    ASSERT_TRUE(Chmod("a-w", locked_));
    if (CreateDirectoryW((locked_ + L"\\probe").c_str(), nullptr)) {
        RemoveDirectoryW((locked_ + L"\\probe").c_str());
        GTEST_SKIP() << "the folder's mode does not hold here (root with its capabilities)";
    }
    NoteFault("a rename in a read-only folder");
    ShowFolder(locked_);
    bwtest::DialogAnswerer answerer(IDOK);
    ASSERT_TRUE(RenameInPlace(L"inside.txt", L"renamed.txt"));
    Settle();
    const auto boxes = answerer.Seen();
    ASSERT_EQ(boxes.size(), 1u) << Boxes(boxes);
    // The move's own reason ("Access is denied." on Windows), not the bare failure's.
    std::wstring reason = bw::SystemText(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r')) reason.pop_back();
    EXPECT_EQ(BoxText(boxes[0]), reason);
    ExpectClearBoxes(boxes);
    EXPECT_EQ(DiskNames(locked_), std::set<std::wstring>{L"inside.txt"});
    EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"inside.txt"});
    EXPECT_EQ(ErrorsRaised(), errors_ + 1);
}

// When the bin cannot take a file, recycling it must not become deleting it.
TEST_F(AccessFaults, ABinThatCannotTakeTheFileKeepsItWhereItWas) {
    Recycle(root_ + L"\\outside.txt");  // the bin's folders exist
    MakeFile(root_ + L"\\outside.txt", "outside");
    ASSERT_TRUE(Chmod("a-w", TrashFolder() + L"\\files"));
    ASSERT_TRUE(Chmod("a-w", TrashFolder() + L"\\info"));
    if (CreateDirectoryW((TrashFolder() + L"\\files\\probe").c_str(), nullptr)) {
        RemoveDirectoryW((TrashFolder() + L"\\files\\probe").c_str());
        GTEST_SKIP() << "the bin's mode does not hold here (root with its capabilities)";
    }
    NoteFault("a bin that cannot take the file");
    ShowFolder(root_);
    bwtest::DialogAnswerer yes(IDYES);
    SelectRows({L"outside.txt"});
    ASSERT_EQ(BrowserList().SelectedIndices().size(), 1u);
    PressListKey(VK_DELETE);
    bwtest::PumpUntil([] { return false; }, 500);
    std::printf("access: recycling into a bin that cannot take it: %s;%s\n",
                Exists(root_ + L"\\outside.txt") ? "still there" : "GONE",
                Boxes(yes.Seen()).c_str());
    EXPECT_EQ(ReadText(root_ + L"\\outside.txt"), "outside") << "recycling lost the file";
    EXPECT_EQ(ErrorsRaised(), errors_ + 1) << "the failure is told, not passed over";
    Chmod("u+w", TrashFolder() + L"\\files");
    Chmod("u+w", TrashFolder() + L"\\info");
}

}  // namespace
}  // namespace reltest
