// A folder of 50,000 items, made from the Unix side with names that the locale and a plain
// ordinal order sort differently (case, hyphens, underscores, blanks, accented letters) and
// some folders among them: it is listed whole, every item once, in the folder's own
// order, after a first fill and after a refill alike. A listing this large is ordered in
// parts side by side.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "list_host.h"
#include "rel_files.h"
#include "shelllist/shell_text.h"
#include "winbase/wide_text.h"

namespace reltest {
namespace {

constexpr int kItems = 50000;

// Perl on the Unix side: items named from a shuffled number behind one of six words, one
// in ninety-seven a folder, a tenth of the files .TXT.
const char kMakeItems[] = R"(
use strict; use utf8; use Encode;
my @words = ('Report', 'report', 'Notes-', '_draft', 'Photo ', "\x{c9}t\x{e9} ");
for my $i (0 .. $ARGV[0] - 1) {
    my $shuffled = ($i * 7919) % $ARGV[0];
    my $name = encode_utf8($words[$shuffled % 6] . $shuffled);
    if ($i % 97 == 0) { mkdir($name) or die; next; }
    $name .= $i % 10 ? '.dat' : '.TXT';
    open(my $f, '>', $name) or die; close($f);
}
)";

class LargeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = NewRoot(L"large");
        dir_ = root_ + L"\\shown";
        MakeDir(dir_);
        const std::wstring script = root_ + L"\\make.pl";
        MakeFile(script, kMakeItems);
        ASSERT_TRUE(RunUnix("cd " + ShellQuote(UnixPath(dir_)) + " && perl " +
                                ShellQuote(UnixPath(script)) + " " + std::to_string(kItems),
                            120000));
        ASSERT_EQ(DiskNames(dir_).size(), static_cast<std::size_t>(kItems));
    }
    void TearDown() override { RemoveTree(root_); }

    // Every item once, and each row in order with the next by the folder's comparison.
    void ExpectWholeAndInOrder(bw::TPTShellList& list) {
        ASSERT_EQ(list.ItemCount(), kItems);
        IShellFolder* folder = list.ShownFolder();
        ASSERT_NE(folder, nullptr);
        std::set<std::wstring> listed;
        int outOfOrder = 0;
        for (int row = 0; row < kItems; ++row) {
            listed.insert(
                bw::DisplayNameOf(folder, list.ItemId(row), SHGDN_INFOLDER | SHGDN_FORPARSING));
            if (row == 0) continue;
            const HRESULT hr = folder->CompareIDs(0, list.ItemId(row - 1), list.ItemId(row));
            if (FAILED(hr) || static_cast<short>(HRESULT_CODE(hr)) > 0) ++outOfOrder;
        }
        EXPECT_EQ(listed, DiskNames(dir_));
        EXPECT_EQ(outOfOrder, 0);
    }

    std::wstring root_, dir_;
};

TEST_F(LargeFolder, IsListedWholeOnceEachInTheFoldersOwnOrder) {
    auto host = std::make_unique<ListHost>();
    bw::TPTShellList& list = host->List();
    list.Folder.SetPath(bw::ToU16(dir_));
    ASSERT_EQ(list.Folder.GetPath(), bw::ToU16(dir_));
    ExpectWholeAndInOrder(list);
    list.SetViewStyle(bw::vsReport);
    list.Refill();
    ExpectWholeAndInOrder(list);
    if (!HasFailure()) {
        std::printf(
            "large folder: %d items listed whole and in order, in large icons and in "
            "details\n",
            kItems);
    }
}

}  // namespace
}  // namespace reltest
