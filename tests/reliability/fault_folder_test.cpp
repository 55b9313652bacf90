// Faults around the shown folder, on the real browser window: the folder removed or
// renamed from outside, New folder where it cannot work, a shortcut whose target is gone,
// paths beyond 260 characters; and the texts of every error box the list can raise.
// Nothing is lost, nothing crashes, and where something fails a clear box says so.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/error_text.h"
#include "core/errors.h"
#include "core/new_folder.h"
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

// The list's delay without the keyboard focus, plus a partial refresh and polling.
constexpr DWORD kSettleMs = 2000 + 1500;

class FolderFaults : public ::testing::Test {
protected:
    void SetUp() override {
        UseApplicationErrorBox();
        ResetBrowser();
        root_ = NewRoot(L"faults");
        shown_ = root_ + L"\\shown";
        MakeDir(shown_);
        for (const wchar_t* name : {L"a.txt", L"b.doc", L"c.bat"})
            MakeFile(shown_ + L"\\" + name, "content of " + Utf8(name));
        MakeDir(shown_ + L"\\sub");
        errors_ = ErrorsRaised();
    }
    void TearDown() override {
        ResetBrowser();
        SetCurrentDirectoryW(L"C:\\");
        RemoveTree(root_);
    }
    bool ListShowsExactly(const std::set<std::wstring>& names) {
        const auto listed = ListedNames();
        return std::set<std::wstring>(listed.begin(), listed.end()) == names &&
               listed.size() == names.size();
    }

    std::wstring root_, shown_;
    int errors_ = 0;
};

TEST_F(FolderFaults, ShownFolderRemovedFromOutsideEmptiesTheListAndNewFolderSaysWhy) {
    ShowFolder(shown_);
    ASSERT_EQ(BrowserList().ItemCount(), 4);
    // Wine will not remove a watched folder for a Windows program; a Unix one can.
    ASSERT_TRUE(RunUnix("rm -rf " + ShellQuote(UnixPath(shown_))));
    NoteFault("the shown folder removed from outside");
    EXPECT_TRUE(bwtest::PumpUntil([&] { return BrowserList().ItemCount() == 0; }, kSettleMs))
        << "items of a removed folder still listed: " << BrowserList().ItemCount();

    bwtest::DialogAnswerer answerer(IDOK);
    PressListKey(VK_F5);
    EXPECT_EQ(BrowserList().ItemCount(), 0);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    const auto before = TreeNames(current);
    bw::Guarded([&] { Browser().NewFolderClick(Browser().NewFolder); });
    Settle();
    const auto boxes = answerer.Seen();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, L"Warning");
    EXPECT_EQ(BoxText(boxes[0]),
              ToWide(bw::NewFolderWarningText(
                  ToU16(bw::SystemText(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND))), u"New Folder")));
    ExpectClearBoxes(boxes);
    EXPECT_FALSE(Exists(shown_));
    EXPECT_EQ(TreeNames(current), before) << "New folder made something elsewhere";
    // Up one shows the parent, where the folder is gone.
    bw::Guarded([&] { Browser().UPOneClick(Browser().UPOne); });
    EXPECT_EQ(ToWide(BrowserList().Folder.GetPath()), root_);
    EXPECT_EQ(BrowserList().ItemCount(), 0);
    EXPECT_EQ(ErrorsRaised(), errors_);
}

// A folder's own rename is no change inside it: neither Windows nor Wine reports it to a
// watch of the folder, so the list may go on showing the old names until F5. Acting on
// them must lose nothing: the shell finds nothing at the old path.
TEST_F(FolderFaults, ShownFolderRenamedFromOutsideLosesNothing) {
    ShowFolder(shown_);
    ASSERT_EQ(BrowserList().ItemCount(), 4);
    const auto files = TreeNames(shown_);
    const std::wstring moved = root_ + L"\\moved";
    ASSERT_TRUE(RunUnix("mv " + ShellQuote(UnixPath(shown_)) + " " +
                        ShellQuote(UnixPath(root_) + "/moved")));
    NoteFault("the shown folder renamed from outside");
    bwtest::PumpUntil([] { return false; }, 500);
    std::printf("folder faults: a shown folder renamed from outside still lists %d items\n",
                BrowserList().ItemCount());
    {
        bwtest::DialogAnswerer answerer(IDYES);
        PressListKey('A', true);
        PressListKey(VK_DELETE);
        if (BrowserList().ItemCount() > 0) RenameInPlace(ListedNames().front(), L"renamed.txt");
        Settle();
        ExpectClearBoxes(answerer.Seen());
    }
    EXPECT_EQ(TreeNames(moved), files);
    EXPECT_TRUE(TrashNames().empty());
    EXPECT_FALSE(Exists(shown_));
    PressListKey(VK_F5);
    EXPECT_EQ(BrowserList().ItemCount(), 0);
    bw::Guarded([&] { Browser().UPOneClick(Browser().UPOne); });
    EXPECT_TRUE(ListShowsExactly({L"moved"}));
}

TEST_F(FolderFaults, ShownFolderRemovedAndMadeAgainFromOutside) {
    ShowFolder(shown_);
    ASSERT_TRUE(RunUnix("rm -rf " + ShellQuote(UnixPath(shown_)) + " && mkdir " +
                        ShellQuote(UnixPath(shown_)) + " && touch " +
                        ShellQuote(UnixPath(shown_) + "/new.txt")));
    NoteFault("the shown folder removed and made again from outside");
    const bool followed =
        bwtest::PumpUntil([&] { return ListShowsExactly({L"new.txt"}); }, kSettleMs);
    std::printf("folder faults: a shown folder made again from outside is %s\n",
                followed ? "followed" : "not followed until F5");
    PressListKey(VK_F5);
    EXPECT_TRUE(ListShowsExactly({L"new.txt"}));
}

// New folder marks the next change notification as its own. Where it made nothing in the
// watched folder, that mark must not swallow somebody else's change.
TEST_F(FolderFaults, NewFolderThatMadeNothingHereDoesNotHideTheNextChange) {
    struct Case {
        const char* how;
        std::function<void()> prepare;
    };
    const std::vector<Case> kCases = {
        {"all fifty names taken",
         [&] {
             for (int n = 1; n <= bw::kNewFolderAttempts; ++n)
                 MakeDir(shown_ + L"\\" + ToWide(bw::NewFolderName(n)));
             ShowFolder(shown_);
         }},
        {"in a folder without a path (the current directory)",
         [&] {
             SetCurrentDirectoryW(root_.c_str());
             Browser().ch2->SetItemIndex(3);  // Drives
             bw::Guarded([&] { Browser().ch2SelEndOk(Browser().ch2); });
         }},
    };
    int round = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.how);
        NoteFault(std::string("New folder that makes nothing here: ") + c.how);
        c.prepare();
        {
            bwtest::DialogAnswerer answerer(IDOK);
            bw::Guarded([&] { Browser().NewFolderClick(Browser().NewFolder); });
            Settle();
            ExpectClearBoxes(answerer.Seen());
        }
        ShowFolder(shown_);
        const std::wstring outside = L"outside-" + std::to_wstring(++round) + L".txt";
        ASSERT_TRUE(RunUnix("touch " + ShellQuote(UnixPath(shown_) + "/" + Utf8(outside))));
        EXPECT_TRUE(bwtest::PumpUntil([&] { return RowOf(outside) >= 0; }, kSettleMs))
            << "a file made from outside after New folder is not listed";
        ShowFolder(root_);
    }
}

TEST_F(FolderFaults, AShortcutWhoseTargetIsGoneOpensNothingAndKeepsEverything) {
    MakeDir(root_ + L"\\target");
    MakeFile(root_ + L"\\target.txt", "target");
    for (const auto& [link, target] : std::vector<std::pair<std::wstring, std::wstring>>{
             {L"to folder.lnk", L"\\target"}, {L"to file.lnk", L"\\target.txt"}}) {
        // A shortcut through the shell, as Explorer makes one.
        IShellLinkW* shell = nullptr;
        ASSERT_EQ(
            CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&shell)),
            S_OK);
        shell->SetPath((root_ + target).c_str());
        IPersistFile* file = nullptr;
        shell->QueryInterface(IID_PPV_ARGS(&file));
        ASSERT_EQ(file->Save((shown_ + L"\\" + link).c_str(), TRUE), S_OK);
        file->Release();
        shell->Release();
    }
    RemoveTree(root_ + L"\\target");
    RemoveTree(root_ + L"\\target.txt");
    ShowFolder(shown_);
    const auto before = TreeNames(root_);
    for (const wchar_t* link : {L"to folder.lnk", L"to file.lnk"}) {
        SCOPED_TRACE(Utf8(link));
        NoteFault("a shortcut whose target is gone: " + Utf8(link));
        bwtest::DialogAnswerer answerer(IDCANCEL);
        SelectRows({link});
        ASSERT_EQ(BrowserList().SelectedIndices().size(), 1u);
        bw::Guarded([&] { Browser().PTShellList1DblClick(nullptr); });
        bwtest::PumpUntil([] { return false; }, 1500);
        std::printf("folder faults: opening %s: %d boxes", Utf8(link).c_str(), answerer.Count());
        for (const auto& box : answerer.Seen())
            std::printf(" ['%s': '%s']", Utf8(box.title).c_str(), Utf8(BoxText(box)).c_str());
        std::printf("\n");
        ExpectClearBoxes(answerer.Seen());
        EXPECT_EQ(ToWide(BrowserList().Folder.GetPath()), shown_);
        EXPECT_EQ(TreeNames(root_), before);
    }
    EXPECT_EQ(ErrorsRaised(), errors_);
}

// Folders nested until the path is longer than 260 characters, opened one by one from the
// list as a user would. Beside the last one lies a decoy whose name is the start of that
// folder's name, exactly where a path cut at 259 characters points: nothing may ever land
// there. Past 260 characters the folder has no usable path, as on Windows: New folder goes
// to the current directory, paste and the filter do nothing, nothing is watched.
TEST_F(FolderFaults, PathsBeyond260Characters) {
    const std::wstring step(60, L'd');
    std::vector<std::wstring> chain{shown_};
    while (chain.back().size() < MAX_PATH) chain.push_back(chain.back() + L"\\" + step);
    const std::wstring deep = chain.back();
    const std::wstring decoy = deep.substr(0, MAX_PATH - 1);
    // Made from the Unix side, which has no 260-character limit; Wine finds the Unix name of
    // a path only once it exists.
    std::string above = UnixPath(shown_);
    for (std::size_t level = 1; level + 1 < chain.size(); ++level) above += "/" + Utf8(step);
    const std::string decoyName = Utf8(decoy.substr(chain[chain.size() - 2].size() + 1));
    ASSERT_TRUE(RunUnix("mkdir -p " + ShellQuote(above + "/" + Utf8(step)) + " " +
                        ShellQuote(above + "/" + decoyName) + " && touch " +
                        ShellQuote(above + "/" + Utf8(step) + "/deep.txt")));
    ASSERT_TRUE(Exists(decoy));
    NoteFault("a path beyond 260 characters, a decoy where a cut path points");
    ShowFolder(shown_);
    SelectRows({L"a.txt"});
    PressListKey('C', true);  // on the clipboard, for a paste down there
    bwtest::DialogAnswerer answerer(IDOK);
    for (std::size_t level = 1; level < chain.size(); ++level) {
        SelectRows({step});
        ASSERT_EQ(BrowserList().SelectedIndices().size(), 1u) << "level " << level;
        bw::Guarded([&] { Browser().PTShellList1DblClick(nullptr); });
        Settle();
        const std::wstring path = ToWide(BrowserList().Folder.GetPath());
        if (chain[level].size() < MAX_PATH)
            EXPECT_EQ(path, chain[level]);
        else
            EXPECT_EQ(path, L"") << "a path of " << chain[level].size() << " characters";
    }
    std::printf("folder faults: %zu characters deep, Wine's shell lists %d of its 1 item\n",
                deep.size(), BrowserList().ItemCount());
    const std::wstring current = root_ + L"\\current";
    MakeDir(current);
    SetCurrentDirectoryW(current.c_str());
    bw::Guarded([&] { Browser().NewFolderClick(Browser().NewFolder); });
    PressListKey('V', true);
    Browser().Edit1->SetText(L"txt");
    bw::Guarded([&] { Browser().Edit1DblClick(Browser().Edit1); });
    Settle();
    ExpectClearBoxes(answerer.Seen());
    EXPECT_TRUE(DiskNames(decoy).empty()) << "something landed in the decoy";
    EXPECT_EQ(DiskNames(deep), std::set<std::wstring>{L"deep.txt"});
    EXPECT_EQ(DiskNames(current), std::set<std::wstring>{L"New Folder"});
    for (std::size_t level = 1; level < chain.size(); ++level)
        bw::Guarded([&] { Browser().UPOneClick(Browser().UPOne); });
    EXPECT_EQ(ToWide(BrowserList().Folder.GetPath()), shown_);
    // A path of exactly 259 characters is a path like any other.
    ShowFolder(decoy);
    EXPECT_EQ(ToWide(BrowserList().Folder.GetPath()), decoy);
    EXPECT_EQ(ErrorsRaised(), errors_);
}

// The texts the list raises are the system's texts for error codes; whatever the code,
// the application's box says something and ends in one period.
TEST(ErrorBoxTexts, EveryCodeTheListCanRaiseGivesAClearText) {
    const HRESULT kCodes[] = {E_FAIL,
                              E_NOTIMPL,
                              E_NOINTERFACE,
                              E_INVALIDARG,
                              E_OUTOFMEMORY,
                              E_ACCESSDENIED,
                              E_UNEXPECTED,
                              E_POINTER,
                              E_ABORT,
                              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                              HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
                              HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED),
                              HRESULT_FROM_WIN32(ERROR_NOT_READY),
                              HRESULT_FROM_WIN32(ERROR_BAD_NETPATH),
                              HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
                              HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE),
                              HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY),
                              CLIPBRD_E_CANT_OPEN,
                              OLE_E_WRONGCOMPOBJ,
                              DV_E_FORMATETC,
                              DRAGDROP_E_NOTREGISTERED,
                              STG_E_FILENOTFOUND,
                              CO_E_NOTINITIALIZED,
                              RPC_E_CHANGED_MODE,
                              static_cast<HRESULT>(0x80041234),
                              static_cast<HRESULT>(0x8ABC1234)};
    for (HRESULT code : kCodes) {
        std::u16string message;
        char code16[16];
        std::snprintf(code16, sizeof code16, "0x%08lX", static_cast<unsigned long>(code));
        NoteFault(std::string("error box for the code ") + code16);
        try {
            bw::ThrowSystemError(code);
        } catch (const bw::Error& e) {
            message = bw::ErrorBoxText(e.message(), e.isSystemText());
        }
        EXPECT_TRUE(FollowsPeriodRule(ToWide(message)))
            << std::hex << "0x" << static_cast<unsigned long>(code) << ": '"
            << Utf8(ToWide(message)) << "'";
    }
}

}  // namespace
}  // namespace reltest
