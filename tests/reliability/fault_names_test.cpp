// Faults in names, on the real browser window: renaming onto a name that exists or that no
// file may have, names of 255 characters, names in no ANSI code page, and a paste of files
// into the folder they come from. Whatever the shell makes of it, every file keeps its
// content under a name the user chose or had, and nothing else is touched.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdio>
#include <map>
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

// Every file under a folder with its content.
std::map<std::wstring, std::string> Contents(const std::wstring& root) {
    std::map<std::wstring, std::string> contents;
    for (const auto& name : TreeNames(root)) {
        const std::wstring path = root + L"\\" + name;
        if (!(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY))
            contents[name] = ReadText(path);
    }
    return contents;
}

class NameFaults : public ::testing::Test {
protected:
    void SetUp() override {
        UseApplicationErrorBox();
        ResetBrowser();
        ClearTrash();
        root_ = NewRoot(L"names");
        shown_ = root_ + L"\\shown";
        MakeDir(shown_);
        MakeDir(shown_ + L"\\sub");
        errors_ = ErrorsRaised();
    }
    void TearDown() override {
        ResetBrowser();
        RemoveTree(root_);
        ClearTrash();
    }
    void Put(const std::wstring& name) { MakeFile(shown_ + L"\\" + name, "content:" + Utf8(name)); }
    // A file type whose default command copies the file it opens to <root>\opened.bin.
    void RegisterMarkerType() {
        auto set = [](const wchar_t* key, const std::wstring& value) {
            RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        };
        set(L".bwopen", L"BwOpen.File");
        set(L"BwOpen.File\\shell\\open\\command",
            L"C:\\windows\\system32\\cmd.exe /c copy \"%1\" \"" + root_ + L"\\opened.bin\"");
    }

    std::wstring root_, shown_;
    int errors_ = 0;
};

TEST_F(NameFaults, RenamingOntoATakenOrImpossibleNameKeepsTheOldNameAndLosesNothing) {
    const std::wstring kNames[] = {L"b.doc",
                                   L"B.DOC",
                                   L"sub",
                                   L"sub\\in.txt",
                                   L"..\\up.txt",
                                   L"a/b.txt",
                                   L"C:\\bwrel\\names\\away.txt",
                                   L"x:y.txt",
                                   L"a*b",
                                   L"a?b",
                                   L"a<b",
                                   L"a>b",
                                   L"a|b",
                                   L"\"q\"",
                                   L"",
                                   L"   ",
                                   L".",
                                   L"..",
                                   L"con",
                                   L"nul.txt",
                                   std::wstring(256, L'n'),
                                   std::wstring(300, L'n') + L".txt",
                                   L"tab\there",
                                   L"\x01"};
    Put(L"a.txt");
    Put(L"b.doc");
    Put(L"sub\\kept.txt");
    for (const std::wstring& name : kNames) {
        SCOPED_TRACE(Printable(name, 40));
        NoteFault("rename onto '" + Printable(name, 40) + "'");
        ShowFolder(shown_);
        const auto before = Contents(root_);
        bwtest::DialogAnswerer answerer(IDOK);
        ASSERT_TRUE(RenameInPlace(L"a.txt", name));
        Settle();
        const auto after = Contents(root_);
        std::string boxes;
        for (const auto& box : answerer.Seen()) boxes += " [" + Utf8(BoxText(box)) + "]";
        std::printf("names: a.txt renamed to '%s': %s;%s\n", Printable(name, 40).c_str(),
                    after == before ? "nothing changed" : "CHANGED", boxes.c_str());
        EXPECT_EQ(after, before) << "the files changed";
        EXPECT_GE(RowOf(L"a.txt"), 0) << "the old name is not listed";
        // An empty text ends the edit like Esc.
        if (!name.empty()) {
            EXPECT_GE(answerer.Count(), 1) << "no box says why the name stays";
        }
        ExpectClearBoxes(answerer.Seen());
        // What a rename did wrong is put back, so the next name starts from the same files.
        if (after != before) {
            RemoveTree(root_);
            NewRoot(L"names");
            MakeDir(shown_);
            MakeDir(shown_ + L"\\sub");
            Put(L"a.txt");
            Put(L"b.doc");
            Put(L"sub\\kept.txt");
        }
    }
}

TEST_F(NameFaults, CopyOrCutThenPasteIntoTheSameFolderKeepsTheFile) {
    Put(L"a.txt");
    Put(L"b.doc");
    for (const bool cut : {false, true}) {
        for (const int answer : {IDYES, IDNO}) {
            SCOPED_TRACE(std::string(cut ? "cut" : "copy") + (answer == IDYES ? ", yes" : ", no"));
            NoteFault(std::string(cut ? "cut" : "copy") + " and paste into the same folder, " +
                      (answer == IDYES ? "yes" : "no"));
            ShowFolder(shown_);
            const auto before = Contents(shown_);
            bwtest::DialogAnswerer answerer(answer);
            SelectRows({L"a.txt"});
            PressListKey(cut ? 'X' : 'C', true);
            PressListKey('V', true);
            bwtest::PumpUntil([] { return false; }, 300);
            const auto after = Contents(shown_);
            std::printf("names: %s and paste into the same folder (%s): %zu boxes, files:",
                        cut ? "cut" : "copy", answer == IDYES ? "yes" : "no",
                        answerer.Seen().size());
            for (const auto& [name, content] : after)
                std::printf(" %s(%zu)", Utf8(name).c_str(), content.size());
            std::printf("\n");
            for (const auto& [name, content] : before) {
                ASSERT_TRUE(after.count(name)) << Utf8(name) << " is gone";
                EXPECT_EQ(after.at(name), content) << Utf8(name) << " lost its content";
            }
        }
    }
    EXPECT_EQ(ErrorsRaised(), errors_);
}

// Names beyond every ANSI code page: listed as they are, found by a filter, opened,
// renamed and recycled with every character intact.
TEST_F(NameFaults, NamesInNoAnsiCodePageSurviveEverything) {
    const std::wstring kNames[] = {L"\x00dcml\x00e4ut-\x00df.txt",
                                   L"\x65e5\x672c\x8a9e.txt",
                                   L"\x03a9\x03bc\x03ad\x03b3\x03b1.bwopen",
                                   L"emoji \xd83d\xde00.txt",
                                   L"\x05e2\x05d1\x05e8\x05d9\x05ea.txt",
                                   L"e\x0301.txt",
                                   L"\x202e"
                                   L"txt.exe",
                                   L"\x30c7\x30fc\x30bf.\x65e5\x672c"};
    for (const auto& name : kNames) Put(name);
    for (const auto& name : kNames) NoteFault("a name in no ANSI code page: " + Printable(name, 40));
    RegisterMarkerType();
    ShowFolder(shown_);
    for (const auto& name : kNames) EXPECT_GE(RowOf(name), 0) << Printable(name, 40) << " not listed";

    // A filter on a non-ANSI extension, then on "txt".
    Browser().Edit1->SetText(L"\x65e5\x672c");
    bw::Guarded([&] { Browser().Edit1DblClick(Browser().Edit1); });
    EXPECT_EQ(ListedNames(),
              (std::vector<std::wstring>{L"sub", L"\x30c7\x30fc\x30bf.\x65e5\x672c"}));
    Browser().Edit1->SetText(L"txt");
    bw::Guarded([&] { Browser().Edit1DblClick(Browser().Edit1); });
    EXPECT_EQ(ListedNames().size(), 6u);
    Browser().PTCombobox1->SetItemIndex(0);
    bw::Guarded([&] { Browser().PTCombobox1Change(Browser().PTCombobox1); });

    // Renamed to another such name.
    const std::wstring renamed = L"\x4e2d\x6587-\x0436\x0443\x043a.txt";
    ASSERT_TRUE(RenameInPlace(L"\x65e5\x672c\x8a9e.txt", renamed));
    EXPECT_EQ(ReadText(shown_ + L"\\" + renamed),
              "content:" + Utf8(std::wstring(L"\x65e5\x672c\x8a9e.txt")));
    EXPECT_GE(RowOf(renamed), 0);

    // Recycled with Del: each arrives in the bin under its own name.
    const std::vector<std::wstring> recycled = {L"\x00dcml\x00e4ut-\x00df.txt",
                                                L"emoji \xd83d\xde00.txt",
                                                L"\x202e"
                                                L"txt.exe",
                                                renamed};
    {
        bwtest::DialogAnswerer yes(IDYES);
        SelectRows(recycled);
        ASSERT_EQ(BrowserList().SelectedIndices().size(), recycled.size());
        PressListKey(VK_DELETE);
        EXPECT_GE(yes.Count(), 1);
    }
    for (const auto& name : recycled) {
        EXPECT_FALSE(Exists(shown_ + L"\\" + name)) << Printable(name, 40);
        EXPECT_EQ(TrashNames().count(name), 1u) << Printable(name, 40) << " not in the bin";
    }
    // Opened by its type's command, which gets the name intact.
    const std::wstring opened = L"\x03a9\x03bc\x03ad\x03b3\x03b1.bwopen";
    SelectRows({opened});
    bw::Guarded([&] { Browser().PTShellList1DblClick(nullptr); });
    EXPECT_TRUE(bwtest::PumpUntil([&] { return Exists(root_ + L"\\opened.bin"); }, 20000));
    EXPECT_TRUE(bwtest::PumpUntil(
        [&] { return ReadText(root_ + L"\\opened.bin") == "content:" + Utf8(opened); }, 5000));

    EXPECT_TRUE(bwtest::PumpUntil(
        [&] {
            for (const auto& name : recycled)
                if (RowOf(name) >= 0) return false;
            return true;
        },
        kSettleMs));
    EXPECT_EQ(ErrorsRaised(), errors_);
}

// A name of 255 characters (the most a file system allows) directly under C:\, where its
// path still fits in 260: listed, filtered, renamed to another of 255, recycled. The bin's
// record of it would need a longer name than the file system allows.
TEST_F(NameFaults, NamesOf255Characters) {
    const std::wstring longName = std::wstring(251, L'n') + L".txt";
    const std::wstring otherName = std::wstring(251, L'm') + L".txt";
    ASSERT_EQ(longName.size(), 255u);
    const std::wstring at = L"C:\\" + longName;
    MakeFile(at, "long one");
    MakeFile(shown_ + L"\\" + longName, "long two");
    NoteFault("names of 255 characters, at C:\\ and in a folder");
    struct Cleanup {
        ~Cleanup() {
            for (const wchar_t c : {L'n', L'm'})
                DeleteFileW((L"C:\\" + std::wstring(251, c) + L".txt").c_str());
        }
    } cleanup;

    ShowFolder(shown_);
    EXPECT_GE(RowOf(longName), 0);
    Browser().Edit1->SetText(L"txt");
    bw::Guarded([&] { Browser().Edit1DblClick(Browser().Edit1); });
    EXPECT_GE(RowOf(longName), 0);
    Browser().Edit1->SetText(L"doc");
    bw::Guarded([&] { Browser().Edit1DblClick(Browser().Edit1); });
    EXPECT_EQ(RowOf(longName), -1);
    Browser().PTCombobox1->SetItemIndex(0);
    bw::Guarded([&] { Browser().PTCombobox1Change(Browser().PTCombobox1); });

    ShowFolder(L"C:\\");
    ASSERT_GE(RowOf(longName), 0);
    {
        bwtest::DialogAnswerer answerer(IDOK);
        ASSERT_TRUE(RenameInPlace(longName, otherName));
        ExpectClearBoxes(answerer.Seen());
    }
    EXPECT_EQ(ReadText(L"C:\\" + otherName), "long one");
    EXPECT_GE(RowOf(otherName), 0);

    for (const std::wstring& folder : {std::wstring(L"C:\\"), shown_}) {
        SCOPED_TRACE(Utf8(folder));
        const std::wstring name = folder == shown_ ? longName : otherName;
        const std::wstring path = (folder == shown_ ? shown_ + L"\\" : folder) + name;
        const std::string content = ReadText(path);
        ShowFolder(folder);
        bwtest::DialogAnswerer yes(IDYES);
        SelectRows({name});
        ASSERT_EQ(BrowserList().SelectedIndices().size(), 1u);
        const int errorsBefore = ErrorsRaised();
        PressListKey(VK_DELETE);
        bwtest::PumpUntil([] { return false; }, 300);
        std::string boxes;
        for (const auto& box : yes.Seen())
            boxes += " ['" + Utf8(box.title) + "': " + Utf8(BoxText(box)) + "]";
        bool inBin = false;
        for (const auto& entry : TrashNames())
            inBin = inBin || ReadText(TrashFolder() + L"\\files\\" + entry) == content;
        std::printf("names: recycling a 255-character name from %s: %s;%s\n", Utf8(folder).c_str(),
                    Exists(path) ? "still there"
                    : inBin      ? "in the bin"
                                 : "GONE",
                    boxes.c_str());
        EXPECT_TRUE(inBin || ReadText(path) == content) << "the file is lost";
        // Whatever could not be recycled is told: from C:\ Wine's bin cannot take the name
        // (its record's name would pass the file system's 255), and in the folder the path
        // passes 260 characters, which is refused before Wine could cut it short.
        EXPECT_EQ(ErrorsRaised(), errorsBefore + (inBin ? 0 : 1));
    }
}

}  // namespace
}  // namespace reltest
