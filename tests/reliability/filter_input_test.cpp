// Bad input: extension texts typed by a careless or hostile user, set through the two
// extension boxes' handlers on a shown folder. Whatever the text (separators, "..", drive
// and stream colons, runs of ";", wildcards, control characters, 0 to 10,000 characters,
// letters outside any ANSI code page), the list shows only what the shown folder holds:
// every folder of it, and of its files only those that a mask finds in the shown
// directory itself. Nothing crashes and no box appears.
//
// The judge is independent of the program's own mask rules: for each mask, the full path
// the file system makes of "<shown folder>\<mask>" either still names a pattern inside the
// shown folder (then its matches there may be listed) or not (then it may list nothing).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/file_filter.h"
#include "rel_boxes.h"
#include "rel_browser.h"
#include "rel_files.h"
#include "shelllist/shell_list.h"
#include "shelllist/shell_text.h"

namespace reltest {
namespace {

constexpr int kInputs = 700;
constexpr unsigned kSeed = 20240601;

std::wstring Lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The names the file system's own search finds for one mask, if the mask stays inside the
// shown folder; nothing otherwise.
std::set<std::wstring> FoundInside(const std::wstring& folder, const std::wstring& mask) {
    std::set<std::wstring> found;
    const std::wstring pattern = folder + L"\\" + mask;
    if (mask.find(L':') != std::wstring::npos) return found;  // another drive, or a stream
    std::wstring full(GetFullPathNameW(pattern.c_str(), 0, nullptr, nullptr) + 1, L'\0');
    wchar_t* namePart = nullptr;
    const DWORD n =
        GetFullPathNameW(pattern.c_str(), static_cast<DWORD>(full.size()), full.data(), &namePart);
    if (n == 0 || n >= full.size() || !namePart) return found;
    std::wstring directory(full.data(), namePart);
    while (!directory.empty() && directory.back() == L'\\') directory.pop_back();
    if (Lower(directory) != Lower(folder)) return found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) found.insert(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

// Texts made of the pieces that break path and mask handling, at random.
class Inputs {
public:
    explicit Inputs(unsigned seed) : random_(seed) {}

    std::wstring Next() {
        switch (Pick(10)) {
            case 0:
                return Long();
            case 1:
                return L"";
            default: {
                std::wstring text;
                const int pieces = 1 + Pick(6);
                for (int i = 0; i < pieces; ++i) text += Piece();
                return text;
            }
        }
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    std::wstring Long() {
        static const int kLengths[] = {254, 255, 256, 259, 260, 261, 1000, 4096, 10000};
        const int length = kLengths[Pick(9)];
        std::wstring text;
        const wchar_t fills[] = {L'a', L'*', L'?', L';', L'.', L'\\', L'\x65e5'};
        const wchar_t fill = fills[Pick(7)];
        text.assign(static_cast<std::size_t>(length), fill);
        if (Pick(2)) text.replace(0, 3, L"txt");
        return text;
    }

    std::wstring Piece() {
        static const wchar_t* kPieces[] = {L"txt",
                                           L"TXT",
                                           L"doc",
                                           L"q",
                                           L"*",
                                           L"?",
                                           L"**",
                                           L"*?*",
                                           L".",
                                           L"..",
                                           L"...",
                                           L" ",
                                           L"  ",
                                           L"\\",
                                           L"/",
                                           L"\\\\",
                                           L"C:",
                                           L"c:",
                                           L":",
                                           L"::$DATA",
                                           L";",
                                           L";;;",
                                           L";*",
                                           L";*.*",
                                           L";..",
                                           L";..\\*",
                                           L";\\*",
                                           L";C:\\*",
                                           L";C:*",
                                           L"..\\outside\\*",
                                           L"../outside/*",
                                           L"..\\*",
                                           L"C:\\bwrel\\fuzz\\outside\\*",
                                           L"\\\\?\\unix\\*",
                                           L"\\\\?\\C:\\*",
                                           L"\\\\.\\C:\\*",
                                           L"<",
                                           L">",
                                           L"\"",
                                           L"|",
                                           L"*.<",
                                           L"\"*",
                                           L"outside",
                                           L"secret*",
                                           L";secret*",
                                           L"%s%n",
                                           L"CON",
                                           L"NUL",
                                           L"AUX",
                                           L"COM1",
                                           L"\t",
                                           L"\r\n",
                                           L"\x01",
                                           L"\x1f",
                                           L"\x7f",
                                           L"\x00e9",
                                           L"\x00fc",
                                           L"\x03a9",
                                           L"\x65e5\x672c",
                                           L"\xd83d\xde00",
                                           L"\xd800",
                                           L"\xdfff",
                                           L"\xfeff",
                                           L"\xff3c",
                                           L"\x2215",
                                           L"\x202e",
                                           L"dat",
                                           L"\x65e5\x672c;*.\x65e5\x672c"};
        constexpr int kCount = sizeof kPieces / sizeof kPieces[0];
        return kPieces[Pick(kCount)];
    }

    std::mt19937 random_;
};

class FilterInput : public ::testing::Test {
protected:
    void SetUp() override {
        UseApplicationErrorBox();
        ResetBrowser();
        root_ = NewRoot(L"fuzz");
        shown_ = root_ + L"\\shown";
        MakeDir(shown_);
        MakeDir(root_ + L"\\outside");
        // Files that share their names with files outside the shown folder, and files
        // found only outside: a mask that reached out would list the first kind here.
        for (const wchar_t* name : {L"secret-a.q", L"secret-b.txt", L"both.dat"}) {
            MakeFile(shown_ + L"\\" + name);
            MakeFile(root_ + L"\\outside\\" + name);
            MakeFile(root_ + L"\\" + name);
        }
        for (const wchar_t* name : {L"only-outside.txt", L"elsewhere.q"})
            MakeFile(root_ + L"\\outside\\" + name);
        for (const wchar_t* name :
             {L"alpha.txt", L"beta.doc", L"GAMMA.TXT", L"noext", L"two.dots.txt", L"space name.txt",
              L"\x00fcml\x00e4ut.txt", L"\x30c7\x30fc\x30bf.\x65e5\x672c", L"emoji \xd83d\xde00.q",
              L"longname.html", L".hidden"})
            MakeFile(shown_ + L"\\" + name);
        for (const wchar_t* name : {L"sub", L"sub.txt", L"\x03a9mega"})
            MakeDir(shown_ + L"\\" + name);
        Browser().PTShellList1->Folder.SetPath(bw::ToU16(shown_));
        ASSERT_EQ(Browser().PTShellList1->Folder.GetPath(), bw::ToU16(shown_));
        onDisk_ = DiskNames(shown_);
        for (const auto& name : onDisk_)
            if (GetFileAttributesW((shown_ + L"\\" + name).c_str()) & FILE_ATTRIBUTE_DIRECTORY)
                folders_.insert(name);
    }
    void TearDown() override {
        ResetBrowser();
        RemoveTree(root_);
    }

    // What the list shows, by the items' names in their folder (the ListView's rows give
    // display names, which hide some extensions).
    std::vector<std::wstring> Listed() {
        bw::TPTShellList& list = *Browser().PTShellList1;
        std::vector<std::wstring> names;
        for (int i = 0; i < list.ItemCount(); ++i) {
            PCUITEMID_CHILD id = list.ItemId(i);
            names.push_back(id ? bw::DisplayNameOf(list.ShownFolder(), id,
                                                   SHGDN_INFOLDER | SHGDN_FORPARSING)
                               : L"");
        }
        return names;
    }

    // Judges one filter text: returns a description of what is wrong, or "".
    std::string Judge(const std::u16string& filterText) {
        bw::TPTShellList& list = *Browser().PTShellList1;
        if (bw::ToWide(list.Folder.GetPath()) != shown_) return "the list left the shown folder";
        std::set<std::wstring> allowed;
        const bool everything = bw::FilterIsEverything(filterText);
        for (const auto& mask : bw::SplitFilter(filterText))
            for (const auto& name : FoundInside(shown_, bw::ToWide(mask))) allowed.insert(name);
        std::string problems;
        std::multiset<std::wstring> seen;
        for (const std::wstring& name : Listed()) {
            seen.insert(name);
            if (!onDisk_.count(name))
                problems += " listed '" + Utf8(name) + "', which is not in the shown folder;";
            else if (!folders_.count(name) && !everything && !allowed.count(name))
                problems += " listed '" + Utf8(name) + "', which no mask finds there;";
        }
        for (const auto& name : seen)
            if (seen.count(name) > 1) problems += " '" + Utf8(name) + "' twice;";
        for (const auto& folder : folders_)
            if (!seen.count(folder)) problems += " folder '" + Utf8(folder) + "' missing;";
        return problems;
    }

    std::wstring root_, shown_;
    std::set<std::wstring> onDisk_, folders_;
};

// The judge itself: a mask that reaches another folder finds nothing there, and one that
// stays finds what the shown folder holds.
TEST_F(FilterInput, TheJudgeTellsInsideFromOutside) {
    EXPECT_EQ(FoundInside(shown_, L"*.q"),
              (std::set<std::wstring>{L"emoji \xd83d\xde00.q", L"secret-a.q"}));
    EXPECT_EQ(FoundInside(shown_, L"sub\\..\\*.q").size(), 2u);
    for (const wchar_t* away : {L"..\\outside\\*", L"..\\*", L"C:\\bwrel\\fuzz\\outside\\*",
                                L"\\\\?\\C:\\bwrel\\fuzz\\*", L"..", L"C:*", L"../outside/*"})
        EXPECT_TRUE(FoundInside(shown_, away).empty()) << Utf8(away);
    // And the list it judges: a mask out of the folder lists only the folders.
    TBW1& w = Browser();
    w.Edit1->SetText(L"q;..\\outside\\*;..\\*");
    w.Edit1DblClick(w.Edit1);
    EXPECT_EQ(Judge(w.PTShellList1->FileFilter()), "");
    EXPECT_EQ(w.PTShellList1->ItemCount(), static_cast<int>(folders_.size()) + 2);
}

TEST_F(FilterInput, NoTypedTextListsAnythingFromOutsideTheShownFolder) {
    TBW1& w = Browser();
    bw::TPTShellList& list = *w.PTShellList1;
    bwtest::DialogAnswerer answerer(IDOK);
    const int errorsBefore = ErrorsRaised(), abortsBefore = AbortsRaised();
    std::printf("filter input: seed %u\n", kSeed);
    Inputs inputs(kSeed);
    int tried = 0;
    for (int i = 0; i < kInputs; ++i) {
        const std::wstring typed = inputs.Next();
        // The typed-extension box, then the extension box, which also sees every keystroke.
        w.Edit1->SetText(typed);
        bw::Guarded([&] { w.Edit1DblClick(w.Edit1); });
        Settle();
        ++tried;
        const std::u16string edited = bw::TypedFilterText(bw::ToU16(w.Edit1->Text()));
        EXPECT_EQ(list.FileFilter(), edited) << "input " << i << ": " << Printable(typed);
        std::string problems = Judge(list.FileFilter());
        EXPECT_EQ(problems, "") << "input " << i
                                << " in the typed-extension box: " << Printable(typed);

        w.PTCombobox1->SetText(typed);
        bw::Guarded([&] { w.PTCombobox1Change(w.PTCombobox1); });
        Settle();
        ++tried;
        EXPECT_EQ(list.FileFilter(), bw::ExtensionFilterText(w.PTCombobox1->ItemIndex(),
                                                             bw::ToU16(w.PTCombobox1->Text())))
            << "input " << i << ": " << Printable(typed);
        problems = Judge(list.FileFilter());
        EXPECT_EQ(problems, "") << "input " << i << " in the extension box: " << Printable(typed);
        if (HasFailure()) break;
    }
    // Still working: "ALL" lists everything again.
    w.PTCombobox1->SetItemIndex(0);
    bw::Guarded([&] { w.PTCombobox1Change(w.PTCombobox1); });
    EXPECT_EQ(list.ItemCount(), static_cast<int>(onDisk_.size()));
    std::printf("filter input: %d texts tried through the two boxes, %d boxes shown\n", tried,
                answerer.Count());
    EXPECT_EQ(ErrorsRaised(), errorsBefore);
    EXPECT_EQ(AbortsRaised(), abortsBefore);
    EXPECT_EQ(answerer.Count(), 0);
}

}  // namespace
}  // namespace reltest
