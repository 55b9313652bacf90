// The bin's items made from the trash directly under Wine are the items Wine's bin makes:
// the same entries in the same order, each with the same size, data and entry name.
#include "shelllist/wine_bin_listing.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shelllist/recycle_bin_bridge.h"
#include "winbase/host_files.h"
#include "winbase/wine.h"
#include "wine_bin.h"
#include "winmain/test_files.h"

namespace {

using bwtest::MakeDir;
using bwtest::MakeFile;

// An item's bytes, as many as its size says.
std::vector<BYTE> Bytes(PCUITEMID_CHILD id) {
    USHORT cb = 0;
    std::memcpy(&cb, id, sizeof cb);
    const BYTE* at = reinterpret_cast<const BYTE*>(id);
    return {at, at + cb};
}

// An item's bytes with what follows the end of each of the data's two names cleared:
// Wine's bin fills one record for all entries, so there it holds what a longer name
// before left behind, and it differs from one enumeration to the next.
std::vector<BYTE> Meaningful(std::vector<BYTE> item) {
    constexpr std::size_t kData = bw::shell::kWineBinDataAt;
    if (item.size() < kData + sizeof(WIN32_FIND_DATAW)) return item;
    WIN32_FIND_DATAW data;
    std::memcpy(&data, item.data() + kData, sizeof data);
    auto clear = [](wchar_t* name, std::size_t room) {
        const std::size_t length = wcsnlen(name, room);
        for (std::size_t i = length; i < room; ++i) name[i] = 0;
    };
    clear(data.cFileName, MAX_PATH);
    clear(data.cAlternateFileName, 14);
    std::memcpy(item.data() + kData, &data, sizeof data);
    return item;
}

std::wstring Describe(const std::vector<BYTE>& item) {
    if (item.size() < bw::shell::kWineBinNameAt) return L"(short item)";
    WIN32_FIND_DATAW data;
    std::memcpy(&data, item.data() + bw::shell::kWineBinDataAt, sizeof data);
    return std::wstring(data.cFileName) + L" <- " +
           reinterpret_cast<const wchar_t*>(item.data() + bw::shell::kWineBinNameAt);
}

TEST(WineBinListing, ItemsAreTheOnesWinesBinMakes) {
    if (!bw::RunningOnWine()) GTEST_SKIP() << "the listing is Wine's";
    ASSERT_TRUE(bw::HostReadsAvailable()) << "the tests run under Wine on Linux";
    { const bwtest::Bin first; }  // Wine's bin makes the trash's folders on first use
    bwtest::ClearTrash();
    const std::wstring trash = bw::shell::WineTrashFolder();
    const std::wstring files = trash + L"\\files\\", info = trash + L"\\info\\";
    const std::string drive = bw::HostPathOf(L"C:\\");  // ends with '/'
    ASSERT_FALSE(drive.empty());
    auto entry = [&](const std::wstring& name, const std::string& record) {
        MakeFile(files + name, "data");
        MakeFile(info + name + L".trashinfo", record);
    };
    auto plain = [&](const std::string& original) {
        return "[Trash Info]\nPath=" + drive + original + "\nDeletionDate=2026-12-19T05:04:03\n";
    };
    entry(L"report.txt", plain("work/report.txt"));
    entry(L"report.txt-1", plain("old/report.txt"));  // the same file name twice
    entry(L"My Notes \u00e9%.txt", "[Trash Info]\nPath=" + drive + "My%20Notes%20%C3%A9%25.txt\n");
    entry(L".hidden", plain(".hidden"));
    entry(L"crlf.txt",
          "  [Trash Info]\r\n\tPath=" + drive + "crlf.txt\r\nDeletionDate=2026-12-19T05:04:03\r\n");
    entry(L"two-paths.txt", "[Trash Info]\nPath=" + drive +
                                "a/much/longer/first/path.txt\nPath=" + drive +
                                "b.txt\nDeletionDate=bad\nDeletionDate=2026-02-30T00:00:00\n");
    entry(L"no-header.txt", "Path=" + drive + "no-header.txt\n");
    entry(L"empty-record.txt", "");
    entry(L"zero.txt", std::string("[Trash Info]\nPath=/zero\0.txt\n", 27));
    entry(L"outside.txt", "[Trash Info]\nPath=/no/such/root/outside.txt\n");
    entry(L"long.txt", "[Trash Info]\nPath=" + drive + std::string(300, 'x') + "\n");
    // Originals whose Windows paths Wine works out in different ways.
    std::string driveRoot = drive;
    driveRoot.pop_back();
    entry(L"drive-root", "[Trash Info]\nPath=" + driveRoot + "\n");  // a drive's root itself
    MakeDir(L"C:\\still-here");
    entry(L"still-here", "[Trash Info]\nPath=" + drive + "still-here\n");  // an existing folder
    entry(L"double-slash.txt", "[Trash Info]\nPath=" + drive + "dir//double-slash.txt\n");
    entry(L"dot-dot", "[Trash Info]\nPath=" + drive + "dir/..\n");
    entry(L"relative.txt", "[Trash Info]\nPath=relative/relative.txt\n");
    entry(L"tab.txt", "[Trash Info]\nPath=" + drive + "dir/tab%09.txt\n");
    // Originals from more folders than are held open at once, among them a drive's root
    // named once more.
    MakeDir(L"C:\\spread");
    for (int i = 0; i < 70; ++i) {
        const std::string n = std::to_string(i);
        MakeDir(L"C:\\spread\\" + std::wstring(n.begin(), n.end()));
        entry(L"spread-" + std::wstring(n.begin(), n.end()), plain("spread/" + n + "/file.txt"));
    }
    entry(L"drive-root-again", "[Trash Info]\nPath=" + driveRoot + "\n");
    MakeDir(files + L"folder");
    MakeFile(files + L"folder\\inner.txt", "data");
    MakeFile(info + L"folder.trashinfo", plain("folder"));
    MakeFile(files + L"no-record.txt", "data");    // left out by both
    MakeFile(files + L"record-is-a-dir", "data");  // left out by both
    MakeDir(info + L"record-is-a-dir.trashinfo");

    const bwtest::Bin bin;  // Wine's own items, as its enumeration gives them
    ASSERT_TRUE(bin.folder);
    std::vector<std::vector<BYTE>> expected;
    for (PCUITEMID_CHILD item : bin.items) expected.push_back(Bytes(item));
    const auto listed = bw::shell::ListWineBin(bin.folder);
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), expected.size());
    EXPECT_EQ(expected.size(), 89u) << "every entry with a record that can be opened";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto ours = Bytes((*listed)[i].Get());
        EXPECT_EQ(Meaningful(ours), Meaningful(expected[i]))
            << "item " << i << ": ours " << bwtest::Narrow(Describe(ours)) << ", Wine's "
            << bwtest::Narrow(Describe(expected[i]));
    }
    // The records were read from the host: a regular file gives its bytes, anything else
    // nothing (the listing then reads it Wine's way).
    const bw::HostFolder host(bw::HostPathOf(trash + L"\\info"));
    ASSERT_TRUE(host.IsOpen());
    EXPECT_EQ(host.Read("report.txt.trashinfo", 1 << 16), plain("work/report.txt"));
    EXPECT_EQ(host.Read("My Notes \xC3\xA9%.txt.trashinfo", 1 << 16),
              "[Trash Info]\nPath=" + drive + "My%20Notes%20%C3%A9%25.txt\n");
    EXPECT_EQ(host.Read("empty-record.txt.trashinfo", 1 << 16), "");
    EXPECT_EQ(host.Read("record-is-a-dir.trashinfo", 1 << 16), std::nullopt);
    EXPECT_EQ(host.Read("no-record.txt.trashinfo", 1 << 16), std::nullopt);
    EXPECT_EQ(host.Read("report.txt.trashinfo", 10), std::nullopt) << "over the limit";
    EXPECT_EQ(host.Read("../info/report.txt.trashinfo", 1 << 16), std::nullopt) << "one entry only";
    EXPECT_EQ(host.IsDirectory("record-is-a-dir.trashinfo"), true);
    EXPECT_EQ(host.IsDirectory("report.txt.trashinfo"), false);
    EXPECT_EQ(host.IsDirectory("not-there"), false);
    EXPECT_FALSE(host.Missing());
    const bw::HostFolder gone(bw::HostPathOf(trash) + "/no/such/folder");
    EXPECT_FALSE(gone.IsOpen());
    EXPECT_TRUE(gone.Missing());
    EXPECT_EQ(gone.Read("report.txt.trashinfo", 1 << 16), std::nullopt);
    bwtest::ClearTrash();
}

TEST(WineBinListing, OtherFoldersKeepTheirOwnEnumeration) {
    IShellFolder* desktop = nullptr;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    EXPECT_FALSE(bw::shell::ListWineBin(desktop).has_value());
    desktop->Release();
}

}  // namespace
