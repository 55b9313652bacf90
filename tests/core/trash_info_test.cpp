#include "core/trash_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using Date = TrashInfo::Date;

bool Same(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

TEST(TrashInfo, RecordsReadAsTheShellReadsThem) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> paths;
        std::vector<Date> dates;
    };
    const Date d1{2026, 12, 19, 5, 4, 3};
    const Case cases[] = {
        {"a record as the shell writes it",
         "[Trash Info]\nPath=/home/u/My%20Notes.txt\nDeletionDate=2026-12-19T05:04:03\n",
         {"/home/u/My Notes.txt"},
         {d1}},
        {"lines before the header do not count",
         "Path=/a\nDeletionDate=2026-12-19T05:04:03\n[Trash Info]\n",
         {},
         {}},
        {"blanks and tabs before a key are skipped, not after",
         "  [Trash Info]x\n\t Path=/b\nPath =/c\n",
         {"/b"},
         {}},
        {"a carriage return stays part of the value", "[Trash Info]\r\nPath=/d\r\n", {"/d\r"}, {}},
        {"every Path in order",
         "[Trash Info]\nPath=/first\nPath=/second",
         {"/first", "/second"},
         {}},
        {"every date with six numbers, in order",
         "[Trash Info]\nDeletionDate=2026-12-19T05:04:03\nDeletionDate=bad\n"
         "DeletionDate= 2025-1-2T3:4:5 trailing\n",
         {},
         {d1, {2025, 1, 2, 3, 4, 5}}},
        {"a date short of six numbers does not count",
         "[Trash Info]\nDeletionDate=2026-12-19T05:04\n",
         {},
         {}},
        {"the text ends at its first zero byte",
         std::string("[Trash Info]\nPath=/e\0\nPath=/f\n", 29),
         {"/e"},
         {}},
        {"a path decoded to a zero byte ends there", "[Trash Info]\nPath=/g%00h\n", {"/g"}, {}},
        {"no text at all", "", {}, {}},
    };
    for (const Case& c : cases) {
        const TrashInfo info = ReadTrashInfo(c.text);
        EXPECT_EQ(info.paths, c.paths) << c.what;
        ASSERT_EQ(info.dates.size(), c.dates.size()) << c.what;
        for (std::size_t i = 0; i < c.dates.size(); ++i)
            EXPECT_TRUE(Same(info.dates[i], c.dates[i])) << c.what;
    }
}

TEST(TrashInfo, PercentDecodingKeepsWinesQuirks) {
    const std::pair<const char*, std::string> cases[] = {
        {"/plain", "/plain"},
        {"%2Fa%2fb", "/a/b"},           // either case of hex digit
        {"%E2%82%AC", "\xE2\x82\xAC"},  // UTF-8 bytes
        {"a%zzb", "ab"},                // a bad escape drops three characters
        {"a%4zb", "ab"},
        {"ab%4", "ab"},  // fewer than two after '%' ends the text
        {"ab%", "ab"},
        {"%%41", "1"},  // "%%4" is dropped, then '1'
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DecodeTrashPath(in), out) << in;
}

TEST(TrashInfo, DeletionDateNumbersAsTheRuntimeReadsThem) {
    EXPECT_TRUE(Same(*ReadDeletionDate("+2026-\t12-19T05:04:03"), {2026, 12, 19, 5, 4, 3}));
    EXPECT_TRUE(Same(*ReadDeletionDate("2026--1-19T05:04:03"), {2026, -1, 19, 5, 4, 3}));
    EXPECT_EQ(ReadDeletionDate("2026-12-19 05:04:03"), std::nullopt);
    EXPECT_EQ(ReadDeletionDate("2026-12-19T05:04:"), std::nullopt);
    EXPECT_EQ(ReadDeletionDate("2026-12-19T05:04:-"), std::nullopt);
    // A number too long for an int wraps rather than failing.
    EXPECT_EQ(ReadDeletionDate("4294969322-1-1T0:0:0")->year, 2026);
}

}  // namespace
}  // namespace bw
