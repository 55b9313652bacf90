// Erasing Recycle Bin items under Wine: files and directories leave the trash for good
// after the shell's confirmation, declined ones stay, nothing outside the trash is touched.
#include "shelllist/recycle_bin_bridge.h"
#include "shelllist/trash_pattern_erase.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "winbase/wine.h"
#include "wine_bin.h"
#include "winmain/dialog_answerer.h"
#include "winmain/test_files.h"

namespace {

using bw::shell::EraseResult;
using bwtest::Bin;
using bwtest::ClearTrash;
using bwtest::Exists;
using bwtest::MakeDir;
using bwtest::Recycle;

void MakeFile(const std::wstring& path) { bwtest::MakeFile(path, "data"); }

std::wstring Trash() { return bw::shell::WineTrashFolder(); }

int CountIn(const std::wstring& dir) { return static_cast<int>(bwtest::NamesIn(dir).size()); }

class WineBinTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bw::RunningOnWine()) GTEST_SKIP() << "the bridge is for Wine's trash";
        // Each test starts from an empty trash.
        ClearTrash();
        ASSERT_EQ(CountIn(Trash() + L"\\files"), 0);
        MakeDir(L"C:\\bintest");
        MakeDir(L"C:\\bintest\\keep");
        MakeDir(L"C:\\bintest\\dir");
        MakeFile(L"C:\\bintest\\dir\\inner.txt");
        MakeFile(L"C:\\bintest\\a.txt");
        MakeFile(L"C:\\bintest\\keep\\a.txt");  // same name as a bin item, never recycled
        Recycle({L"C:\\bintest\\a.txt", L"C:\\bintest\\dir"});
        // A second a.txt gets a new entry name in the trash.
        MakeFile(L"C:\\bintest\\a.txt");
        Recycle({L"C:\\bintest\\a.txt"});
    }
};

TEST_F(WineBinTest, ConfirmedEraseRemovesFilesAndDirectoriesAndTheirRecords) {
    Bin bin;
    ASSERT_EQ(bin.items.size(), 3u);
    bwtest::DialogAnswerer yes(IDYES);
    EXPECT_EQ(bw::shell::EraseWineBinItems(nullptr, bin.folder, bin.All()), EraseResult::Erased);
    EXPECT_GE(yes.Count(), 1) << "the shell asks before erasing";
    EXPECT_EQ(CountIn(Trash() + L"\\files"), 0);
    EXPECT_EQ(CountIn(Trash() + L"\\info"), 0);
    EXPECT_TRUE(Bin().items.empty());
    EXPECT_TRUE(Exists(L"C:\\bintest\\keep\\a.txt"));
    EXPECT_TRUE(Exists(L"C:\\bintest\\keep"));
}

TEST_F(WineBinTest, DeclinedEraseKeepsEverything) {
    Bin bin;
    ASSERT_EQ(bin.items.size(), 3u);
    bwtest::DialogAnswerer no(IDNO);
    EXPECT_EQ(bw::shell::EraseWineBinItems(nullptr, bin.folder, bin.All()), EraseResult::Declined);
    EXPECT_EQ(CountIn(Trash() + L"\\files"), 3);
    EXPECT_EQ(CountIn(Trash() + L"\\info"), 3);
    EXPECT_EQ(Bin().items.size(), 3u);
}

TEST_F(WineBinTest, OnlyTheGivenItemsAreErased) {
    Bin bin;
    ASSERT_EQ(bin.items.size(), 3u);
    bwtest::DialogAnswerer yes(IDYES);
    std::vector<PCUITEMID_CHILD> one{bin.items[0]};
    EXPECT_EQ(bw::shell::EraseWineBinItems(nullptr, bin.folder, one), EraseResult::Erased);
    EXPECT_EQ(Bin().items.size(), 2u);
    EXPECT_EQ(CountIn(Trash() + L"\\files"), 2);
    EXPECT_EQ(CountIn(Trash() + L"\\info"), 2);
}

// Items the bin listed whose entries another program has taken away meanwhile: nothing of
// what was asked can be erased, and that is said, not passed over as done.
TEST_F(WineBinTest, EntriesGoneFromUnderTheBinRaiseTheSystemsText) {
    Bin bin;
    ASSERT_EQ(bin.items.size(), 3u);
    bwtest::RemoveContents(Trash() + L"\\files");
    bwtest::DialogAnswerer yes(IDYES);
    try {
        bw::shell::EraseWineBinItems(nullptr, bin.folder, bin.All());
        ADD_FAILURE() << "an erase that found nothing to erase reported success";
    } catch (const bw::Error& e) {
        EXPECT_TRUE(e.isSystemText());
        EXPECT_FALSE(e.message().empty());
    }
    EXPECT_EQ(yes.Count(), 0) << "nothing to confirm";
}

// Empty Bin hands the shell one pattern for the whole trash: the names it takes are the
// trash's own, whatever characters they hold, and the shell asks once.
TEST_F(WineBinTest, EveryEntryAtOnceTakesOddNamesWithOneConfirmation) {
    for (const wchar_t* name : {L"a b.txt", L"100%.txt", L".hidden", L"x[1]&y.txt",
                                L"\u00fcml\u00e4ut.txt", L"semi;colon"}) {
        MakeFile(std::wstring(L"C:\\bintest\\") + name);
        Recycle({std::wstring(L"C:\\bintest\\") + name});
    }
    Bin bin;
    ASSERT_EQ(bin.items.size(), 9u);
    bwtest::DialogAnswerer yes(IDYES);
    EXPECT_EQ(bw::shell::EraseWineBinItems(nullptr, bin.folder, bin.All()), EraseResult::Erased);
    EXPECT_EQ(yes.Count(), 1);
    EXPECT_EQ(CountIn(Trash() + L"\\files"), 0);
    EXPECT_EQ(CountIn(Trash() + L"\\info"), 0);
    EXPECT_TRUE(Exists(L"C:\\bintest\\keep\\a.txt"));
}

// An entry of the trash that the bin does not list (its record is missing) is not one of
// the bin's items: erasing all the bin lists leaves it.
TEST_F(WineBinTest, AnEntryTheBinDoesNotListStays) {
    MakeFile(Trash() + L"\\files\\no-record.txt");
    Bin bin;
    ASSERT_EQ(bin.items.size(), 3u) << "Wine lists no entry without its record";
    bwtest::DialogAnswerer yes(IDYES);
    EXPECT_EQ(bw::shell::EraseWineBinItems(nullptr, bin.folder, bin.All()), EraseResult::Erased);
    EXPECT_EQ(bwtest::NamesIn(Trash() + L"\\files"), std::vector<std::wstring>{L"no-record.txt"});
    EXPECT_EQ(CountIn(Trash() + L"\\info"), 0);
}

// The pattern is let through only while the trash holds what was listed; otherwise the
// shell is stopped before it asks, and nothing is erased.
TEST_F(WineBinTest, ThePatternWaitsForTheListedEntries) {
    const std::wstring files = Trash() + L"\\files";
    const auto listed = bw::shell::EntryNames(files);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 3u);
    bwtest::DialogAnswerer yes(IDYES);
    auto fewer = *listed;
    fewer.erase(fewer.begin());
    auto more = *listed;
    more.insert(L"recycled-meanwhile.txt");
    for (const auto& expected : {fewer, more}) {
        EXPECT_FALSE(bw::shell::EraseEveryEntry(nullptr, files, expected));
        EXPECT_EQ(CountIn(files), 3);
    }
    EXPECT_EQ(yes.Count(), 0) << "the shell did not get to ask";
    EXPECT_EQ(bw::shell::EraseEveryEntry(nullptr, files, *listed), bw::FileOperationResult::Done);
    EXPECT_EQ(yes.Count(), 1);
    EXPECT_EQ(CountIn(files), 0);
}

// A login sets no XDG_DATA_HOME and Wine gives a Windows program no HOME: the trash is
// then found through the home Wine knows, where Wine's own shell keeps it.
TEST(WineTrash, FoundTheWayWineFindsIt) {
    if (!bw::RunningOnWine()) GTEST_SKIP();
    wchar_t unused[8];
    ASSERT_EQ(GetEnvironmentVariableW(L"XDG_DATA_HOME", unused, 8), 0u)
        << "the harness gives no XDG variables, as a login does";
    ASSERT_EQ(GetEnvironmentVariableW(L"HOME", unused, 8), 0u) << "Wine passes no HOME";
    EXPECT_EQ(Trash(), bwtest::TrashFolder()) << "where the test's own trash is";

    struct Case {
        const wchar_t* xdg;
        const wchar_t* wineHome;
        const wchar_t* home;
        const wchar_t* trash;
    } cases[] = {
        {L"/data/x", L"\\??\\unix\\home\\u", nullptr, L"\\\\?\\unix\\data\\x\\Trash"},
        {L"/data/x/", nullptr, nullptr, L"\\\\?\\unix\\data\\x\\Trash"},
        {nullptr, L"\\??\\unix\\home\\u", nullptr, L"\\\\?\\unix\\home\\u\\.local\\share\\Trash"},
        {L"relative", L"\\??\\unix\\home\\u\\", nullptr,
         L"\\\\?\\unix\\home\\u\\.local\\share\\Trash"},
        {nullptr, nullptr, L"/home/v", L"\\\\?\\unix\\home\\v\\.local\\share\\Trash"},
        {nullptr, L"C:\\users\\u", nullptr, L""},
        {nullptr, nullptr, nullptr, L""},
    };
    const std::wstring savedWineHome = [] {
        wchar_t value[1024] = {};
        GetEnvironmentVariableW(L"WINEHOMEDIR", value, 1024);
        return std::wstring(value);
    }();
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"XDG_DATA_HOME", c.xdg);
        SetEnvironmentVariableW(L"WINEHOMEDIR", c.wineHome);
        SetEnvironmentVariableW(L"HOME", c.home);
        EXPECT_EQ(Trash(), c.trash) << "XDG_DATA_HOME " << (c.xdg ? "set" : "unset");
    }
    SetEnvironmentVariableW(L"XDG_DATA_HOME", nullptr);
    SetEnvironmentVariableW(L"HOME", nullptr);
    SetEnvironmentVariableW(L"WINEHOMEDIR", savedWineHome.c_str());
}

TEST(WineTrash, EntryNamesAreOnlyPlainNames) {
    if (!bw::RunningOnWine()) GTEST_SKIP();
    std::wstring trash = Trash();
    EXPECT_EQ(trash.rfind(L"\\\\?\\unix\\", 0), 0u)
        << "the trash is reached through Wine's Unix namespace";
    EXPECT_NE(trash.find(L"\\Trash"), std::wstring::npos);
}

}  // namespace
