// Sort keys of ASCII names put together from their characters' keys: the same bytes as
// the locale's own mapping, or none at all.
#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "shelllist/ascii_sort_keys.h"

namespace bwtest {
namespace {

std::vector<unsigned char> MappedKey(LCID locale, const std::wstring& name) {
    unsigned char key[1024];
    const int made =
        LCMapStringW(locale, LCMAP_SORTKEY | NORM_IGNORECASE, name.data(),
                     static_cast<int>(name.size()), reinterpret_cast<wchar_t*>(key), sizeof key);
    return {key, key + (made > 0 ? made : 0)};
}

// Appends after bytes already there, as a listing's keys follow one another.
struct Made {
    bool taken;
    std::vector<unsigned char> key;
};
Made Put(bw::AsciiSortKeys& keys, const std::wstring& name) {
    std::vector<unsigned char> out{7, 7};
    const bool taken = keys.Append(name, out);
    EXPECT_EQ(7, out[0]);
    EXPECT_EQ(7, out[1]);
    return {taken, {out.begin() + 2, out.end()}};
}

std::vector<std::wstring> SomeNames() {
    std::vector<std::wstring> names;
    for (wchar_t c = 1; c < 0x100; ++c) {
        names.push_back(std::wstring(1, c));
        if (c >= L' ' && c < 0x7F)
            for (wchar_t d = L' '; d < 0x7F; ++d) names.push_back(std::wstring{c, d});
    }
    unsigned seed = 11;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    static const wchar_t* kPieces[] = {
        L"-",  L"'",  L".", L" ",   L"a",    L"A",    L"b",   L"Z",      L"1",
        L"10", L"9",  L"_", L"~",   L"co",   L"ch",   L"cs",  L"dz",     L"ss",
        L"ae", L"oe", L"0", L"00",  L"file", L".dat", L"x-y", L"#",      L"\u00e9",
        L"\t", L"[",  L"{", L"dzs", L"ll",   L"ij",   L"Th",  L"\u00df", L"Report"};
    for (int i = 0; i < 20000; ++i) {
        std::wstring name;
        for (unsigned k = 1 + next() % 8; k > 0; --k) name += kPieces[next() % std::size(kPieces)];
        names.push_back(name);
    }
    return names;
}

// Every name taken has exactly the mapping's key; returns how many were taken.
int CheckAgainstTheMapping(LCID locale, bw::AsciiSortKeys& keys,
                           const std::vector<std::wstring>& names) {
    int taken = 0, wrong = 0;
    for (const std::wstring& name : names) {
        const Made made = Put(keys, name);
        if (!made.taken) {
            EXPECT_TRUE(made.key.empty());
            continue;
        }
        ++taken;
        if (made.key != MappedKey(locale, name) && ++wrong <= 5)
            ADD_FAILURE() << "not the mapping's key: " << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(0, wrong);
    return taken;
}

TEST(AsciiSortKeys, GiveTheMappingsBytesOrNothing) {
    bw::AsciiSortKeys* keys = bw::AsciiSortKeys::UnderWine();
    ASSERT_NE(nullptr, keys);  // these tests run under Wine
    const std::vector<std::wstring> names = SomeNames();
    const int taken = CheckAgainstTheMapping(LOCALE_USER_DEFAULT, *keys, names);
    // Letters, digits and the usual punctuation of file names are plain.
    EXPECT_GT(taken, static_cast<int>(names.size()) / 3);
    for (const wchar_t* name : {L"file000123.dat", L"Report 2026_final.TXT", L"a", L"~$x.doc"})
        EXPECT_TRUE(Put(*keys, name).taken) << std::string(name, name + wcslen(name));
    // Empty names and any name beyond ASCII are left to the mapping.
    for (const wchar_t* name : {L"", L"caf\u00e9", L"tab\there"})
        EXPECT_FALSE(Put(*keys, name).taken) << std::string(name, name + wcslen(name));
}

// Where the locale joins two letters into one (Czech "ch", Hungarian "cs" and "dz"),
// names holding them are left to the mapping; the rest still get its bytes.
TEST(AsciiSortKeys, LeaveLettersALocaleJoinsToTheMapping) {
    const std::vector<std::wstring> names = SomeNames();
    struct Case {
        const char* language;
        LANGID id;
        std::vector<const wchar_t*> joined, plain;
    };
    const Case cases[] = {
        {"Czech", MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT), {L"church", L"CH.txt"}, {L"cs", L"dz"}},
        {"Hungarian",
         MAKELANGID(LANG_HUNGARIAN, SUBLANG_DEFAULT),
         {L"csak", L"dzsem", L"madz"},
         {L"ch", L"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const LCID locale = MAKELCID(c.id, SORT_DEFAULT);
        bw::AsciiSortKeys keys(locale);
        EXPECT_GT(CheckAgainstTheMapping(locale, keys, names), static_cast<int>(names.size()) / 4);
        for (const wchar_t* name : c.joined) EXPECT_FALSE(Put(keys, name).taken);
        for (const wchar_t* name : c.plain) EXPECT_TRUE(Put(keys, name).taken);
    }
}

}  // namespace
}  // namespace bwtest
