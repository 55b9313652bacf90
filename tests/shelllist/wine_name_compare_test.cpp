// The name comparison made on Wine's identifiers gives the sign Wine's own folders give
// for every pair of their items, where it answers at all; it answers for the file-system
// folder, the Desktop and Personal, and for no other folder.
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/shell_run_sort.h"
#include "shell_items.h"
#include "shell_list_fixture.h"
#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"
#include "shelllist/wine_name_compare.h"

namespace bwtest {
namespace {

class WineNameCompareTest : public ShellListTest {
protected:
    // Every pair compared both ways; returns how many pairs the comparison answered.
    static int ExpectSameSigns(IShellFolder* folder, const std::vector<bw::ChildIdList>& items) {
        const bw::WineNameCompare compare(folder);
        int answered = 0;
        for (const auto& a : items) {
            for (const auto& b : items) {
                int sign = 2;
                if (!compare.Compare(a.Get(), b.Get(), sign)) continue;
                ++answered;
                const HRESULT hr = folder->CompareIDs(0, a.Get(), b.Get());
                const short folderSign = static_cast<short>(HRESULT_CODE(hr));
                EXPECT_EQ(sign, folderSign < 0   ? -1
                                : folderSign > 0 ? 1
                                                 : 0)
                    << Narrow(NameOf(folder, a.Get())) << " / " << Narrow(NameOf(folder, b.Get()));
            }
        }
        return answered;
    }

    static std::wstring NameOf(IShellFolder* folder, PCUITEMID_CHILD id) {
        STRRET name{};
        if (FAILED(folder->GetDisplayNameOf(id, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)))
            return {};
        wchar_t* text = nullptr;
        if (FAILED(StrRetToStrW(&name, id, &text)) || !text) return {};
        std::wstring result(text);
        CoTaskMemFree(text);
        return result;
    }

    // The parsing names read from the identifiers against the folder's; returns how many
    // items were answered for.
    static std::size_t ExpectSameNames(IShellFolder* folder) {
        const bw::WineNameCompare compare(folder);
        std::size_t answered = 0;
        std::wstring name = L"unchanged";
        for (const auto& item : ListedItems(folder)) {
            if (!compare.ParsingName(item.Get(), name)) continue;
            ++answered;
            EXPECT_EQ(name, NameOf(folder, item.Get())) << Narrow(NameOf(folder, item.Get()));
        }
        return answered;
    }

    static constexpr SFGAOF kAsks[] = {
        SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_LINK | SFGAO_SHARE |
            SFGAO_GHOSTED | SFGAO_HIDDEN | SFGAO_CANRENAME,
        SFGAO_LINK,
        SFGAO_READONLY | SFGAO_HIDDEN,
        SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_DROPTARGET,
        SFGAO_HASSUBFOLDER | SFGAO_STORAGE | SFGAO_STREAM | SFGAO_VALIDATE,
        ~SFGAOF{0}};

    // The attributes worked out from the identifiers against the folder's, for each of
    // kAsks; returns how many answers were given.
    static std::size_t ExpectSameAttributes(IShellFolder* folder) {
        const bw::WineNameCompare compare(folder);
        std::size_t answered = 0;
        for (const auto& item : ListedItems(folder)) {
            for (SFGAOF asked : kAsks) {
                SFGAOF ours = 0, theirs = asked;
                if (!compare.Attributes(item.Get(), asked, ours)) continue;
                ++answered;
                PCUITEMID_CHILD child = item.Get();
                EXPECT_HRESULT_SUCCEEDED(folder->GetAttributesOf(1, &child, &theirs));
                EXPECT_EQ(ours, theirs) << Narrow(NameOf(folder, child)) << " asked " << asked;
            }
        }
        return answered;
    }

    // Names that sort differently by case, digits, accents, scripts outside the ANSI code
    // page (which Wine's ANSI names turn into question marks) and punctuation.
    void MakeNames(const std::wstring& directory) {
        for (const wchar_t* file :
             {L"a.txt", L"A.txt", L"b10.txt", L"b9.txt", L"B9.TXT", L"_x", L"-dash", L"#hash",
              L"~tilde", L"\u00c4rger.txt", L"\u00e4rger2.txt", L"\u65e5\u672c.txt",
              L"\u4e2d\u56fd.txt", L"\u0101.txt", L"e\u0301t\u00e9", L"Zeta", L"zeta 2",
              L"no extension", L"x.tar.gz"})
            MakeFile(directory + L"\\" + file);
        for (const wchar_t* folder : {L"Adir", L"zdir", L"\u65e5dir", L"a.txt.d"})
            MakeDir(directory + L"\\" + folder);
        MakeFile(directory + L"\\" + std::wstring(120, L'n') + L".txt");
    }
};

TEST_F(WineNameCompareTest, GivesTheSignsOfWinesFileSystemFolderAndDesktop) {
    MakeNames(Root());
    auto folder = BindShellFolder(Root());
    ASSERT_TRUE(folder);
    const auto items = ListedItems(folder.Get());
    // "A.txt" opens "a.txt" and "B9.TXT" opens "b9.txt": file names are one whatever their case.
    ASSERT_EQ(items.size(), 22u);
    EXPECT_EQ(ExpectSameSigns(folder.Get(), items), static_cast<int>(items.size() * items.size()))
        << "it answers for every pair of the file-system folder's items";

    const std::wstring desktop = DesktopDirectory() + L"\\bw_compare";
    RemoveTree(desktop);
    MakeDir(desktop);
    MakeFile(DesktopDirectory() + L"\\B on desktop.txt");
    MakeFile(DesktopDirectory() + L"\\a on desktop.txt");
    auto top = BindShellFolder(L"");
    const auto topItems = ListedItems(top.Get());
    EXPECT_GE(ExpectSameSigns(top.Get(), topItems), 9) << "it answers on the Desktop";
    RemoveTree(desktop);
    DeleteFileW((DesktopDirectory() + L"\\B on desktop.txt").c_str());
    DeleteFileW((DesktopDirectory() + L"\\a on desktop.txt").c_str());
}

// The names read from Wine's identifiers are the ones its folders give for parsing, for
// every item of a file-system folder and every file-system item of the Desktop; for the
// Desktop's own items and for other folders the folder is asked.
TEST_F(WineNameCompareTest, ReadsTheParsingNamesWinesFoldersGive) {
    MakeNames(Root());
    MakeFile(Root() + L"\\" + std::wstring(250, L'l') + L".txt");  // near the longest a name can be
    MakeFile(DesktopDirectory() + L"\\a on desktop.txt");
    auto folder = BindShellFolder(Root());
    ASSERT_TRUE(folder);
    EXPECT_EQ(ExpectSameNames(folder.Get()), 23u) << "every item of the folder";
    auto top = BindShellFolder(L"");
    const std::size_t onDesktop = ExpectSameNames(top.Get());
    EXPECT_GE(onDesktop, 1u) << "the Desktop's files";
    EXPECT_LT(onDesktop, ListedItems(top.Get()).size()) << "not the Desktop's own items";
    auto computer = BindSpecialFolder(CSIDL_DRIVES);
    ASSERT_TRUE(computer);
    EXPECT_EQ(ExpectSameNames(computer.Get()), 0u) << "My Computer is no file-system folder";
    DeleteFileW((DesktopDirectory() + L"\\a on desktop.txt").c_str());
}

// The attributes worked out from Wine's identifiers are the ones its folders give, for
// files, folders, hidden and read-only ones and links of every spelling, on a folder and
// on the Desktop, whatever is asked.
TEST_F(WineNameCompareTest, WorksOutTheAttributesWinesFoldersGive) {
    MakeNames(Root());
    for (const wchar_t* name :
         {L"x.lnk", L"Y.LNK", L"z.lNk", L".lnk", L"lnk", L"a.lnk b", L"a.lnk.txt", L"a b.lnk",
          L"x.y.LnK", L"x.ln", L"x.lnkk", L"x.l_k", L"x.l-nk", L"\u00e9t\u00e9.lnk", L"x.\u00ecnk",
          L"\u65e5.lnk", L".hidden", L"readonly.txt", L"hidden.txt"})
        MakeFile(Root() + L"\\" + name);
    MakeDir(Root() + L"\\dir.lnk");
    MakeDir(Root() + L"\\.hiddendir");
    SetFileAttributesW((Root() + L"\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW((Root() + L"\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    MakeFile(DesktopDirectory() + L"\\a on desktop.lnk");
    auto folder = BindShellFolder(Root());
    ASSERT_TRUE(folder);
    EXPECT_EQ(ExpectSameAttributes(folder.Get()),
              ListedItems(folder.Get()).size() * std::size(kAsks))
        << "every item of the folder, whatever is asked";
    auto top = BindShellFolder(L"");
    EXPECT_GE(ExpectSameAttributes(top.Get()), std::size(kAsks)) << "the Desktop's files";
    DeleteFileW((DesktopDirectory() + L"\\a on desktop.lnk").c_str());
}

// Personal (My Documents) is Wine's file-system folder under a class of its own: its
// items, names and attributes are the file-system folder's.
TEST_F(WineNameCompareTest, AnswersForPersonalAsForTheFileSystemFolder) {
    wchar_t path[MAX_PATH] = L"";
    ASSERT_HRESULT_SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path));
    const std::wstring personal = path;
    const std::vector<std::wstring> files = {L"a.txt", L"B.txt", L"\u65e5\u672c.txt", L"x.lnk",
                                             L"hidden.txt"};
    for (const std::wstring& name : files) MakeFile(personal + L"\\" + name);
    SetFileAttributesW((personal + L"\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    MakeDir(personal + L"\\Adir");

    auto folder = BindSpecialFolder(CSIDL_PERSONAL);
    ASSERT_TRUE(folder);
    bw::ComPtr<IPersist> persist;
    CLSID kind{};
    ASSERT_HRESULT_SUCCEEDED(folder->QueryInterface(IID_IPersist, persist.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(persist->GetClassID(&kind));
    ASSERT_TRUE(IsEqualCLSID(kind, CLSID_MyDocuments)) << "the folder is Personal's own class";

    const auto items = ListedItems(folder.Get());
    ASSERT_GE(items.size(), files.size() + 1);
    EXPECT_EQ(ExpectSameSigns(folder.Get(), items), static_cast<int>(items.size() * items.size()));
    EXPECT_EQ(ExpectSameNames(folder.Get()), items.size());
    EXPECT_EQ(ExpectSameAttributes(folder.Get()), items.size() * std::size(kAsks));

    for (const std::wstring& name : files) {
        SetFileAttributesW((personal + L"\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW((personal + L"\\" + name).c_str());
    }
    RemoveDirectoryW((personal + L"\\Adir").c_str());
}

// The sort in parts gives exactly what a stable sort by the folder's own comparison gives,
// both ways, items the folder holds equal (names that are question marks in ANSI) kept in
// the order they came in; on a folder in several parts and on the Desktop, whose own items
// the folder compares.
TEST_F(WineNameCompareTest, SortsInPartsAsTheFolderSortsByName) {
    const std::wstring many = At(L"many");
    MakeDir(many);
    MakeNumberedNames(many, 800,
                      {L"Report", L"report", L"\u65e5\u672c", L"\u4e2d\u56fd", L"\u00c4rger", L"_x",
                       L"Scan", L"b"},
                      200, 37, 777);
    MakeFile(DesktopDirectory() + L"\\B on desktop.txt");
    MakeFile(DesktopDirectory() + L"\\a on desktop.txt");
    for (const std::wstring& path : {many, std::wstring()}) {
        auto folder = BindShellFolder(path);
        ASSERT_TRUE(folder);
        const auto ids = ListedItems(folder.Get());
        ASSERT_GE(ids.size(), path.empty() ? 3u : 800u);
        std::vector<bw::ShellItem> items(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) items[i].id = ids[i].Get();
        for (bool descending : {false, true}) {
            std::vector<std::size_t> expected(items.size());
            for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
            std::vector<std::size_t> order = expected;
            bw::RunSort(expected, [&](std::size_t a, std::size_t b) {
                const HRESULT hr = folder->CompareIDs(0, items[a].id, items[b].id);
                const short sign = static_cast<short>(HRESULT_CODE(hr));
                return descending ? sign > 0 : sign < 0;
            });
            // Parts of 150 items: as many as six, as the machine has processors.
            ASSERT_TRUE(bw::SortByWineName(order, items, folder.Get(), descending, nullptr, 150));
            EXPECT_EQ(order, expected)
                << (path.empty() ? "Desktop" : "folder") << (descending ? ", descending" : "");
        }
    }
    DeleteFileW((DesktopDirectory() + L"\\B on desktop.txt").c_str());
    DeleteFileW((DesktopDirectory() + L"\\a on desktop.txt").c_str());
}

// What the name classes of a fresh listing rest on: Wine's lstrcmpiA, which its folders
// compare names by, gives for text in ASCII the sign the locale's sort keys give. Every
// text of one and two printable characters, and texts of pieces where word sorting, digits
// and the locale's contractions come in, are checked in the order of their keys and in
// pairs drawn at random.
TEST_F(WineNameCompareTest, ComparesTextInAsciiAsItsSortKeys) {
    std::vector<std::string> texts;
    for (char c = ' '; c < 127; ++c) {
        texts.push_back(std::string(1, c));
        for (char d = ' '; d < 127; ++d) texts.push_back(std::string{c, d});
    }
    unsigned seed = 7;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    static const char* kPieces[] = {"-",  "'",  ".",  " ",   "a",      "A",      "b",   "B",
                                    "1",  "10", "9",  "_",   "~",      "co",     "op",  "ll",
                                    "ch", "cs", "dz", "ss",  "ae",     "oe",     "--",  "''",
                                    "0",  "00", "xy", "x-y", "Report", "report", "x'y", "#"};
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (unsigned k = 1 + next() % 6; k > 0; --k) text += kPieces[next() % std::size(kPieces)];
        texts.push_back(text);
    }
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        const std::wstring wide(text.begin(), text.end());
        unsigned char key[1024];
        const int made = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE,
                                      wide.data(), static_cast<int>(wide.size()),
                                      reinterpret_cast<wchar_t*>(key), sizeof key);
        ASSERT_GT(made, 0) << text;
        keys.emplace_back(reinterpret_cast<const char*>(key), static_cast<std::size_t>(made));
    }
    auto sign = [](int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
    int differing = 0;
    auto check = [&](std::size_t a, std::size_t b) {
        if (sign(lstrcmpiA(texts[a].c_str(), texts[b].c_str())) == sign(keys[a].compare(keys[b])))
            return;
        if (++differing <= 5) ADD_FAILURE() << "'" << texts[a] << "' and '" << texts[b] << "'";
    };
    std::vector<std::size_t> byKey(texts.size());
    for (std::size_t i = 0; i < byKey.size(); ++i) byKey[i] = i;
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t i = 1; i < byKey.size(); ++i) check(byKey[i - 1], byKey[i]);
    for (int i = 0; i < 100000; ++i) check(next() % texts.size(), next() % texts.size());
    EXPECT_EQ(differing, 0);
}

TEST_F(WineNameCompareTest, LeavesEveryOtherFolderToItself) {
    // My Computer is Wine's folder too, but not one whose comparison this makes.
    auto drives = BindSpecialFolder(CSIDL_DRIVES);
    ASSERT_TRUE(drives);
    const auto items = ListedItems(drives.Get());
    ASSERT_FALSE(items.empty());
    const bw::WineNameCompare compare(drives.Get());
    int sign = 0;
    EXPECT_FALSE(compare.Compare(items.front().Get(), items.back().Get(), sign));
    std::vector<bw::ShellItem> listed(1);
    listed[0].id = items.front().Get();
    std::vector<std::size_t> order{0};
    EXPECT_FALSE(bw::SortByWineName(order, listed, drives.Get(), false));
}

}  // namespace
}  // namespace bwtest
