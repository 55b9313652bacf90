// The bin, as a property: random sequences (seeded, the seed printed) of what a user does
// in the browser window (Open Bin, Empty Bin, the navigation box, Up one, Backspace,
// folders opened by double-click and Enter, Del on a selection, Ctrl+A, F5, the views
// and filters, New folder, renaming, folders removed from outside under the list, the
// shell's confirmations answered yes or no at random). After every step, every file
// outside the bin that the user did not recycle or rename himself is still there with
// its content, and every item in the bin is still there unless the user erased the bin's
// items himself (Empty Bin, or Del while the bin is shown).
//
// Before each command the list is left in a state a user can leave it in: a name being
// edited in the list, a new folder's name being edited, a context menu opened and closed,
// a drag from the list under way, a confirmation shown and declined, a refresh pending
// (a file made from outside), or the shown folder removed from outside. After the command,
// an edit still open is ended with Enter and the drag ends. Right after the command and
// again then, the list shows the folder its locator names.
//
// BW_REL_SEED=<n> runs one sequence with that seed.
#include <windows.h>
// The common-control header needs windows.h before it.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "forms/application.h"
#include "rel_boxes.h"
#include "rel_browser.h"
#include "rel_files.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_list.h"
#include "shelllist/shell_text.h"
#include "winmain/dialog_answerer.h"
#include "winmain/menu_driver.h"

namespace reltest {
namespace {

using bw::ToU16;
using bw::ToWide;

constexpr int kSequences = 12;
constexpr int kSteps = 60;
constexpr unsigned kFirstSeed = 7001;

std::wstring Lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool Under(const std::wstring& path, const std::wstring& folder) {
    const std::wstring p = Lower(path), f = Lower(folder);
    return p == f ||
           (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == L'\\');
}

bool ShowsBin() {
    const auto bin = bw::SpecialFolderIdList(CSIDL_BITBUCKET);
    return bin && bw::SameIdList(Browser().PTShellList1->Folder.IdList().Get(), bin->Get());
}

class BinProperty : public ::testing::Test {
protected:
    void SetUp() override {
        UseApplicationErrorBox();
        ResetBrowser();
        ClearTrash();
        base_ = NewRoot(L"bin");
        tree_ = base_ + L"\\tree";
        scratch_ = base_ + L"\\scratch";
        MakeDir(tree_);
        MakeDir(scratch_);
        wchar_t folder[MAX_PATH] = {};
        SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, folder);
        desktop_ = folder;
        SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, folder);
        documents_ = folder;
        while (!documents_.empty() && documents_.back() == L'\\') documents_.pop_back();
        roots_ = {tree_, desktop_, documents_};
    }
    void TearDown() override {
        ResetBrowser();
        RemoveTree(base_);
        for (const auto& root : {desktop_, documents_})
            for (const auto& name : DiskNames(root)) RemoveTree(root + L"\\" + name);
        ClearTrash();
    }

    void MakeUniverse() {
        for (const auto& root : {desktop_, documents_})
            for (const auto& name : DiskNames(root)) RemoveTree(root + L"\\" + name);
        RemoveTree(tree_);
        MakeDir(tree_);
        for (const wchar_t* dir : {L"\\docs", L"\\docs\\sub", L"\\pics"}) MakeDir(tree_ + dir);
        for (const wchar_t* file : {L"\\keep1.txt", L"\\keep2.dat", L"\\docs\\a.txt",
                                    L"\\docs\\b.doc", L"\\docs\\sub\\c.txt", L"\\pics\\x.bmp"})
            MakeFile(tree_ + file, "tree" + Utf8(file));
        MakeDir(desktop_ + L"\\deskdir");
        MakeFile(desktop_ + L"\\desk1.txt", "desk1");
        MakeFile(desktop_ + L"\\deskdir\\d.txt", "desk d");
        MakeFile(documents_ + L"\\doc1.txt", "doc1");
        MakeShortcut(desktop_ + L"\\to tree.lnk", tree_);
        MakeShortcut(tree_ + L"\\to docs.lnk", tree_ + L"\\docs");
        files_.clear();
        for (const auto& root : roots_)
            for (const auto& name : TreeNames(root)) {
                const std::wstring path = root + L"\\" + name;
                if (!(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY))
                    files_[path] = ReadText(path);
            }
    }

    static void MakeShortcut(const std::wstring& link, const std::wstring& target) {
        IShellLinkW* shell = nullptr;
        ASSERT_EQ(
            CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&shell)),
            S_OK);
        shell->SetPath(target.c_str());
        IPersistFile* file = nullptr;
        shell->QueryInterface(IID_PPV_ARGS(&file));
        file->Save(link.c_str(), TRUE);
        file->Release();
        shell->Release();
    }

    // Puts a few files of the scratch folder into the bin, so that there is something to
    // empty.
    void FeedTheBin() {
        for (int i = 0; i < 2; ++i) {
            const std::wstring path = scratch_ + L"\\binned" + std::to_wstring(++fed_) + L".txt";
            MakeFile(path, "binned");
            Recycle(path);
        }
    }

    // The listed items' full paths (empty for items with none) and whether each is a folder.
    std::vector<std::pair<std::wstring, bool>> Items() {
        bw::TPTShellList& list = *Browser().PTShellList1;
        std::vector<std::pair<std::wstring, bool>> items;
        IShellFolder* folder = list.ShownFolder();
        for (int i = 0; folder && i < list.ItemCount(); ++i) {
            PCUITEMID_CHILD child = list.ItemId(i);
            SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
            if (!child || FAILED(folder->GetAttributesOf(1, &child, &attributes))) attributes = 0;
            std::wstring path = child && (attributes & SFGAO_FILESYSTEM)
                                    ? bw::DisplayNameOf(folder, child, SHGDN_FORPARSING)
                                    : L"";
            items.emplace_back(path, (attributes & SFGAO_FOLDER) != 0);
        }
        return items;
    }
    bool InUniverse(const std::wstring& path) const {
        if (path.empty()) return false;
        for (const auto& root : roots_)
            if (Under(path, root) && Lower(path) != Lower(root)) return true;
        return false;
    }

    // Selects 1 to 3 random rows; returns their paths.
    std::vector<std::wstring> SelectSome(std::mt19937& random, bool universeOnly) {
        const auto items = Items();
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (!universeOnly || InUniverse(items[static_cast<std::size_t>(i)].first) || ShowsBin())
                candidates.push_back(i);
        HWND view = Browser().PTShellList1->ListViewHandle();
        ListView_SetItemState(view, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        std::vector<std::wstring> chosen;
        if (candidates.empty()) return chosen;
        const int count = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < count; ++k) {
            const int row = candidates[random() % candidates.size()];
            ListView_SetItemState(view, row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            chosen.push_back(items[static_cast<std::size_t>(row)].first);
        }
        return chosen;
    }
    // Selects one random folder item (never one outside the test's folders' reach that
    // would start a program); false when there is none.
    bool SelectAFolder(std::mt19937& random) {
        const auto items = Items();
        std::vector<int> folders;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const auto& [path, isFolder] = items[static_cast<std::size_t>(i)];
            const bool link = path.size() > 4 && Lower(path.substr(path.size() - 4)) == L".lnk";
            if (isFolder || link) folders.push_back(i);
        }
        if (folders.empty()) return false;
        HWND view = Browser().PTShellList1->ListViewHandle();
        ListView_SetItemState(view, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        const int row = folders[random() % folders.size()];
        ListView_SetItemState(view, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        return true;
    }

    // The user's own changes, which the check then allows: recycled (or erased with the
    // bin's items), or renamed.
    void AllowGone(const std::vector<std::wstring>& paths) {
        for (const auto& gone : paths)
            for (auto it = files_.begin(); it != files_.end();)
                it = !gone.empty() && Under(it->first, gone) ? files_.erase(it) : std::next(it);
    }
    void AllowRenamed(const std::wstring& from, const std::wstring& to) {
        std::map<std::wstring, std::string> moved;
        for (auto it = files_.begin(); it != files_.end();) {
            if (Under(it->first, from)) {
                moved[to + it->first.substr(from.size())] = it->second;
                it = files_.erase(it);
            } else {
                ++it;
            }
        }
        files_.insert(moved.begin(), moved.end());
    }

    // One random step; returns its description.
    std::string Step(std::mt19937& random, bool& binErased) {
        TBW1& w = Browser();
        bw::TPTShellList& list = *w.PTShellList1;
        auto pick = [&](int below) { return static_cast<int>(random() % below); };
        binErased = false;
        switch (pick(19)) {
            case 0:
                bw::Guarded([&] { w.RecOpenClick(w.RecOpen); });
                return "Open Bin";
            case 1:
            case 2:
                if (!w.RecEmpty->Enabled()) return "Empty Bin (disabled, nothing)";
                binErased = true;
                bw::Guarded([&] { w.RecEmptyClick(w.RecEmpty); });
                return "Empty Bin";
            case 3: {
                const int entry = pick(15);
                w.ch2->SetItemIndex(entry);
                bw::Guarded([&] { w.ch2SelEndOk(w.ch2); });
                return "navigation entry " + std::to_string(entry);
            }
            case 4:
                bw::Guarded([&] { w.UPOneClick(w.UPOne); });
                return "Up one";
            case 5:
                PressListKey(VK_BACK);
                return "Backspace";
            case 6:
            case 7: {
                if (!SelectAFolder(random)) return "double-click (no folder)";
                bw::Guarded([&] { w.PTShellList1DblClick(nullptr); });
                return "double-click on a folder";
            }
            case 8:
                if (!SelectAFolder(random)) return "Enter (no folder)";
                PressListKey(VK_RETURN);
                return "Enter on a folder";
            case 9:
            case 10: {
                // Del on a selection: within the test's folders, or the bin's own items.
                const bool bin = ShowsBin();
                const auto chosen = SelectSome(random, true);
                if (chosen.empty()) return "Del (nothing to select)";
                AllowGone(chosen);
                binErased = bin;
                PressListKey(VK_DELETE);
                return std::string("Del on ") + std::to_string(chosen.size()) + " item(s)" +
                       (bin ? " of the bin" : "");
            }
            case 11: {
                const bool bin = ShowsBin();
                const std::wstring shown = ToWide(list.Folder.GetPath());
                if (!bin && !(InUniverse(shown) || Lower(shown) == Lower(tree_)))
                    return "Ctrl+A (outside the test's folders, no Del)";
                // The rows as they were before the key (a name being edited is committed
                // when the key's focus reaches the list) and after it.
                std::vector<std::wstring> all;
                for (const auto& item : Items()) all.push_back(item.first);
                PressListKey('A', true);
                for (const auto& item : Items()) all.push_back(item.first);
                AllowGone(all);
                binErased = bin;
                PressListKey(VK_DELETE);
                return std::string("Ctrl+A, Del") + (bin ? " in the bin" : "");
            }
            case 12:
                PressListKey(VK_F5);
                return "F5";
            case 13: {
                bw::TLMDExplorerButton* views[] = {w.licons, w.sicon, w.list, w.details};
                bw::Guarded([&] { views[pick(4)]->Click(); });
                return "view button";
            }
            case 14: {
                if (pick(2)) {
                    w.PTCombobox1->SetItemIndex(pick(25));
                    bw::Guarded([&] { w.PTCombobox1Change(w.PTCombobox1); });
                    return "extension entry " + std::to_string(w.PTCombobox1->ItemIndex());
                }
                static const wchar_t* kTyped[] = {L"txt", L"", L"*", L"doc;*.lnk", L"..\\*"};
                w.Edit1->SetText(kTyped[pick(5)]);
                bw::Guarded([&] { w.Edit1DblClick(w.Edit1); });
                return "typed extension";
            }
            case 15: {
                bw::Guarded([&] { w.NewFolderClick(w.NewFolder); });
                HWND editor = ListView_GetEditControl(list.ListViewHandle());
                if (editor) {
                    if (pick(2))
                        SetWindowTextW(editor, (L"made" + std::to_wstring(pick(100))).c_str());
                    SendMessageW(editor, WM_KEYDOWN, pick(2) ? VK_RETURN : VK_ESCAPE, 0);
                }
                return "New folder";
            }
            case 16: {
                const auto items = Items();
                std::vector<std::wstring> inside;
                for (const auto& item : items)
                    if (InUniverse(item.first)) inside.push_back(item.first);
                if (inside.empty()) return "rename (nothing of the test's)";
                const std::wstring from = inside[random() % inside.size()];
                const std::wstring name = from.substr(from.find_last_of(L'\\') + 1);
                const std::wstring to = L"r" + std::to_wstring(pick(1000)) + L"-" + name;
                const std::wstring directory = from.substr(0, from.find_last_of(L'\\'));
                const auto before = DiskNames(directory);
                RenameInPlace(name, to);
                // The shell may add an extension it hides (a shortcut's ".lnk").
                if (!Exists(from))
                    for (const auto& entry : DiskNames(directory))
                        if (!before.count(entry) && entry.rfind(to, 0) == 0)
                            AllowRenamed(from, directory + L"\\" + entry);
                return "rename";
            }
            case 17: {
                // A folder shown, then removed from outside while the list shows it.
                const std::wstring folder = scratch_ + L"\\shown" + std::to_wstring(pick(1000));
                MakeDir(folder);
                MakeFile(folder + L"\\inside.txt");
                bw::Guarded([&] { list.Folder.SetPath(ToU16(folder)); });
                RunUnix("rm -rf " + ShellQuote(UnixPath(folder)));
                return "a shown folder removed from outside";
            }
            default:
                FeedTheBin();
                return "two files recycled elsewhere";
        }
    }

    // A name being edited when the command comes: the state's typed name, which the
    // command's end of the edit commits (or not, if the edit is still open: then Enter).
    struct Edit {
        std::wstring from, directory, typed;
    };

    // Leaves the list in a random state a user can leave it in; returns its description.
    std::string EnterState(std::mt19937& random, std::optional<Edit>& edit, bool& dragging) {
        TBW1& w = Browser();
        bw::TPTShellList& list = *w.PTShellList1;
        HWND view = list.ListViewHandle();
        auto pick = [&](int below) { return static_cast<int>(random() % below); };
        const std::wstring shown = list.ShownPath();
        // 0, 1: a name edited; 2: a new folder's name; 3: a menu; 4: a drag; 5: a
        // confirmation declined; 6: a refresh pending; 7: the shown folder removed.
        const int chosen = pick(11);
        // The boxes a state raises (New folder's warning, an error box for a folder that
        // is gone) are closed with OK; the declined confirmation answers its own.
        std::optional<bwtest::DialogAnswerer> ok;
        if (chosen != 5) ok.emplace(IDOK);
        // Where the state needs the test's own items, the user first goes to one of its
        // folders (the bin will do for a declined confirmation).
        const bool needsItems = chosen <= 2 || chosen == 5 || chosen == 6;
        if (needsItems && !InUniverse(shown + L"\\x") && !(chosen == 5 && ShowsBin())) {
            std::vector<std::wstring> folders;
            for (const auto& folder :
                 {tree_, tree_ + L"\\docs", tree_ + L"\\docs\\sub", desktop_, documents_})
                if (Exists(folder)) folders.push_back(folder);
            ShowFolder(folders[random() % folders.size()]);
        }
        switch (chosen) {
            case 0:
            case 1: {
                // Not a shortcut: the shell adds the ".lnk" it hides to the typed name.
                std::vector<std::wstring> names;
                for (const auto& item : Items())
                    if (InUniverse(item.first) && !Lower(item.first).ends_with(L".lnk"))
                        names.push_back(item.first);
                if (names.empty()) return "state: none (nothing to edit)";
                const std::wstring from = names[random() % names.size()];
                const std::wstring name = from.substr(from.find_last_of(L'\\') + 1);
                SelectRows({name});
                PressListKey(VK_F2);
                HWND box = ListView_GetEditControl(view);
                if (!box) return "state: none (no edit box)";
                edit = Edit{from, from.substr(0, from.find_last_of(L'\\')),
                            L"e" + std::to_wstring(pick(1000)) + L"-" + name};
                SetWindowTextW(box, edit->typed.c_str());
                return "state: a name edited";
            }
            case 2: {
                bw::Guarded([&] { w.NewFolderClick(w.NewFolder); });
                HWND box = ListView_GetEditControl(view);
                if (!box) return "state: none (no new folder edited)";
                if (pick(2)) SetWindowTextW(box, (L"n" + std::to_wstring(pick(1000))).c_str());
                return "state: a new folder's name edited";
            }
            case 3: {
                if (SelectSome(random, false).empty()) return "state: none (no menu)";
                bwtest::MenuDriver esc({bwtest::MenuDriver::Down(VK_ESCAPE)});
                PressListKey(VK_APPS);
                Settle();
                return esc.Seen() ? "state: a context menu closed" : "state: none (no menu)";
            }
            case 4:
                list.BeginDrag();
                dragging = true;
                return "state: a drag under way";
            case 5: {
                if (SelectSome(random, true).empty()) return "state: none (nothing to decline)";
                bwtest::DialogAnswerer no(IDNO);
                PressListKey(VK_DELETE);
                Settle();
                return no.Count() ? "state: a confirmation declined"
                                  : "state: none (no confirmation)";
            }
            case 6: {
                if (!InUniverse(list.ShownPath() + L"\\x") || !Exists(list.ShownPath()) ||
                    ShowsBin())
                    return "state: none (no refresh)";
                std::wstring folder = list.ShownPath();
                while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
                const std::wstring path =
                    folder + L"\\outside" + std::to_wstring(++made_) + L".txt";
                MakeFile(path, "outside");
                files_[path] = ReadText(path);
                // Time for the notice to arrive; the refresh then waits on its timer (400 ms
                // at the least).
                bwtest::PumpUntil([] { return false; }, 100);
                return "state: a refresh pending";
            }
            case 7: {
                const std::wstring folder = scratch_ + L"\\gone" + std::to_wstring(pick(1000));
                MakeDir(folder);
                MakeFile(folder + L"\\inside.txt");
                ShowFolder(folder);
                RunUnix("rm -rf " + ShellQuote(UnixPath(folder)));
                return "state: the shown folder removed from outside";
            }
            default:
                return "state: none";
        }
    }

    // Ends what the command left open, as the user would, and takes the edit's rename.
    void LeaveState(std::optional<Edit>& edit, bool dragging) {
        bw::TPTShellList& list = *Browser().PTShellList1;
        if (HWND box = ListView_GetEditControl(list.ListViewHandle()); box && IsWindow(box)) {
            SendMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
            Settle();
        }
        if (dragging) bw::Guarded([&] { list.EndDrag(); });
        Settle();
        if (edit && !Exists(edit->from))
            for (const auto& entry : DiskNames(edit->directory))
                if (entry.rfind(edit->typed, 0) == 0)
                    AllowRenamed(edit->from, edit->directory + L"\\" + entry);
        edit.reset();
    }

    static std::string ShownIsTheLocators() {
        const bw::TPTShellList& list = *Browser().PTShellList1;
        if (bw::SameIdList(list.ShownIdList().Get(), list.Folder.IdList().Get())) return "";
        return " the list shows another folder than its locator names (" +
               Utf8(bw::FileSystemPath(list.ShownIdList().Get())) + " / " +
               Utf8(ToWide(list.Folder.GetPath())) + ");";
    }

    // What must still be there.
    std::string Check(const std::set<std::wstring>& binBefore, bool binErased) {
        std::string problems;
        for (const auto& [path, content] : files_) {
            if (!Exists(path))
                problems += " LOST " + Utf8(path) + ";";
            else if (ReadText(path) != content)
                problems += " CHANGED " + Utf8(path) + ";";
        }
        if (!binErased) {
            const auto now = TrashNames();
            for (const auto& entry : binBefore)
                if (!now.count(entry)) problems += " erased from the bin: " + Utf8(entry) + ";";
        }
        return problems;
    }

    void RunSequence(unsigned seed) {
        std::printf("bin property: sequence with seed %u\n", seed);
        ResetBrowser();
        ClearTrash();
        MakeUniverse();
        FeedTheBin();
        std::mt19937 random(seed);
        std::vector<std::string> log;
        for (int step = 0; step < kSteps; ++step) {
            const std::set<std::wstring> binBefore = TrashNames();
            std::optional<Edit> edit;
            bool dragging = false;
            const std::string state = EnterState(random, edit, dragging);
            ++states_[state];
            const int answer = random() % 3 == 0 ? IDNO : IDYES;
            bool binErased = false;
            std::string what, problems;
            {
                bwtest::DialogAnswerer answerer(answer);
                what = Step(random, binErased);
                Settle();
                problems = ShownIsTheLocators();
                for (const auto& box : answerer.Seen())
                    if (box.title == bw::Application.Title()) {
                        EXPECT_TRUE(FollowsPeriodRule(BoxText(box)))
                            << "seed " << seed << ", step " << step << ": box '"
                            << Utf8(BoxText(box)) << "'";
                    }
                if (answerer.Count())
                    what += " (" + std::to_string(answerer.Count()) +
                            (answer == IDYES ? " box(es) answered yes)" : " box(es) answered no)");
                LeaveState(edit, dragging);
            }
            log.push_back(std::to_string(step) + ": " + state + "; " + what);
            ++kinds_[what.substr(0, what.find_first_of("0123456789(")) +
                     (what.find("yes)") != std::string::npos  ? "(yes)"
                      : what.find("no)") != std::string::npos ? "(no)"
                                                              : "")];
            ++steps_;
            problems += ShownIsTheLocators() + Check(binBefore, binErased);
            if (!problems.empty()) {
                std::string all;
                for (const auto& line : log) all += "\n  " + line;
                ADD_FAILURE() << "seed " << seed << ", after step " << step << " (" << what
                              << "):" << problems << "\nsteps:" << all;
                return;
            }
        }
    }

    std::wstring base_, tree_, scratch_, desktop_, documents_;
    std::vector<std::wstring> roots_;
    std::map<std::wstring, std::string> files_;
    int fed_ = 0;
    int made_ = 0;
    int steps_ = 0;
    std::map<std::string, int> kinds_, states_;
};

TEST_F(BinProperty, NothingOutsideTheBinGoesUnlessTheUserRecycledIt) {
    std::vector<unsigned> seeds;
    if (const char* given = std::getenv("BW_REL_SEED"))
        seeds.push_back(static_cast<unsigned>(std::strtoul(given, nullptr, 10)));
    else
        for (int i = 0; i < kSequences; ++i) seeds.push_back(kFirstSeed + static_cast<unsigned>(i));
    for (unsigned seed : seeds) {
        RunSequence(seed);
        if (HasFailure()) break;
    }
    std::printf("bin property: %zu sequences, %d steps, every step checked:\n", seeds.size(),
                steps_);
    for (const auto& [kind, count] : kinds_) std::printf("  %4d  %s\n", count, kind.c_str());
    std::printf("bin property: the states the commands met:\n");
    for (const auto& [state, count] : states_) std::printf("  %4d  %s\n", count, state.c_str());
}

}  // namespace
}  // namespace reltest
