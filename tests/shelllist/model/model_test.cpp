// The list's model on a folder held in memory: what is listed, how faults of the listing
// are taken, the folder's own order kept by the sorts, and the refresh merge. Each runs in
// milliseconds, beside the tests against the real shell that catch Wine's own behaviour.
#include <windows.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/shell_key_diff.h"
#include "fake_folder.h"
#include "shelllist/item_model.h"
#include "winmain/test_files.h"

namespace bwtest {
namespace {

bool MakeFakeIdMatches(const FakeFolder::Item& item, PCUITEMID_CHILD id) {
    PITEMID_CHILD made = MakeFakeId(item);
    const bool same = ILGetSize(made) == ILGetSize(id) && memcmp(made, id, ILGetSize(id)) == 0;
    CoTaskMemFree(made);
    return same;
}

std::vector<std::wstring> NamesOf(const std::vector<bw::ShellItem>& items) {
    std::vector<std::wstring> names;
    for (const auto& item : items) names.push_back(FakeFolder::NameOf(item.id));
    return names;
}

// The order the folder itself gives: insertion sort by CompareIDs, nothing cleverer.
std::vector<std::wstring> FolderOrder(FakeFolder& folder) {
    std::vector<PITEMID_CHILD> ids;
    for (const auto& item : folder.Items()) ids.push_back(MakeFakeId(item));
    for (std::size_t i = 1; i < ids.size(); ++i)
        for (std::size_t j = i;
             j > 0 &&
             static_cast<short>(HRESULT_CODE(folder.CompareIDs(0, ids[j], ids[j - 1]))) < 0;
             --j)
            std::swap(ids[j], ids[j - 1]);
    std::vector<std::wstring> names;
    for (auto id : ids) {
        names.push_back(FakeFolder::NameOf(id));
        CoTaskMemFree(id);
    }
    return names;
}

bw::Enumeration List(FakeFolder& folder, bool nonFileSystem = true) {
    return bw::EnumerateFolder(&folder, nullptr, bw::FilterSet(), nonFileSystem);
}

TEST(Model, ListsEveryItemWithItsAttributesAndKey) {
    FakeFolder folder;
    folder.Add(L"b.txt");
    folder.Add(L"sub", true);
    folder.Add(L"Control Panel", false, 0);
    folder.Items().back().attributes = SFGAO_FOLDER;  // neither file system nor ancestor
    auto all = List(folder);
    EXPECT_EQ(NamesOf(all.items), (std::vector<std::wstring>{L"b.txt", L"sub", L"Control Panel"}));
    ASSERT_EQ(all.keys.size(), 3u);
    EXPECT_EQ(std::wstring(all.keys[1]), L"sub");
    EXPECT_TRUE(all.items[1].IsFolder());
    EXPECT_FALSE(all.items[0].IsFolder());
    EXPECT_EQ(all.items[0].keyHash, bw::KeyHashOf(L"b.txt"));
    // Without the items that are neither file-system objects nor their ancestors.
    EXPECT_EQ(NamesOf(List(folder, false).items), (std::vector<std::wstring>{L"b.txt", L"sub"}));
}

TEST(Model, AListingThatCannotStartIsTheSilentAbortAndOneThatBreaksOffKeepsWhatItFound) {
    FakeFolder folder;
    for (int i = 0; i < 5; ++i) folder.Add(L"f" + std::to_wstring(i));
    for (HRESULT start : {E_ACCESSDENIED, S_FALSE}) {  // S_FALSE: no enumerator at all
        folder.enumStart = start;
        EXPECT_THROW(List(folder), bw::Abort) << std::hex << start;
    }
    folder.enumStart = S_OK;
    folder.enumEnd = HRESULT_FROM_WIN32(ERROR_NOT_READY);
    folder.endAfter = 3;
    const auto part = List(folder);
    EXPECT_EQ(part.endError, HRESULT_FROM_WIN32(ERROR_NOT_READY));
    EXPECT_EQ(NamesOf(part.items), (std::vector<std::wstring>{L"f0", L"f1", L"f2"}));
}

// Names on which the ordinal order, the case and the locale's order disagree (and no two
// the same but for case, so that the order both ways is one order): the list must show
// the folder's own order whatever shortcut its sort takes.
TEST(Model, SortsKeepTheFoldersOwnOrderBothWays) {
    FakeFolder folder;
    for (const wchar_t* name : {L"b", L"A", L"_c", L"\u00e4", L"Z", L"a10", L"a9", L"B2"})
        folder.Add(name);
    folder.Add(L"zdir", true);
    folder.Add(L"Adir", true);
    const auto expected = FolderOrder(folder);
    ASSERT_EQ(expected.front(), L"Adir") << "the folder puts its folders first";
    for (bool presort : {false, true}) {
        auto listed = List(folder);
        bw::SortItems(listed.items, &folder, 0, false, presort, presort ? &listed.keys : nullptr);
        EXPECT_EQ(NamesOf(listed.items), expected) << (presort ? "presorted" : "plain");
        bw::SortItems(listed.items, &folder, 0, true, false);
        EXPECT_EQ(NamesOf(listed.items),
                  std::vector<std::wstring>(expected.rbegin(), expected.rend()));
    }
}

// A listing large enough that its cheap order is made in parts and merged: the folder's
// own order all the same, whether the order was made while the listing was read or
// afterwards, and case variants (equal to the folder) in the order they were listed.
TEST(Model, ALargeListingSortsInTheFoldersOwnOrder) {
    FakeFolder folder;
    unsigned seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    static const wchar_t* kWords[] = {L"Report", L"report", L"Invoice", L"\u00c4rger",
                                      L"scan",   L"Scan",   L"_draft",  L"Notes"};
    for (int i = 0; i < 40000; ++i) {
        std::wstring name = kWords[next() % 8];
        name += L' ' + std::to_wstring(next() % 5000) + (next() % 2 ? L".TXT" : L".txt");
        folder.Add(name, next() % 50 == 0);
    }
    const bw::Enumeration first = List(folder);
    const std::vector<bw::ShellItem>& listedOrder = first.items;
    std::vector<std::wstring> expected = NamesOf(listedOrder);
    {
        std::vector<std::size_t> at(listedOrder.size());
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = i;
        std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
            return static_cast<short>(HRESULT_CODE(
                       folder.CompareIDs(0, listedOrder[a].id, listedOrder[b].id))) < 0;
        });
        std::vector<std::wstring> sorted;
        for (std::size_t i : at) sorted.push_back(expected[i]);
        expected = std::move(sorted);
    }
    for (bool whileRead : {false, true}) {
        auto listed = bw::EnumerateFolder(&folder, nullptr, bw::FilterSet(), true, whileRead);
        EXPECT_EQ(listed.keys.nameOrder.size(), whileRead ? listed.items.size() : 0u);
        folder.compareCalls = 0;
        bw::SortItems(listed.items, &folder, 0, false, true, &listed.keys);
        EXPECT_EQ(NamesOf(listed.items), expected) << (whileRead ? "while read" : "afterwards");
        EXPECT_LT(folder.compareCalls, 41000) << "about one comparison an item";
    }
}

TEST(Model, ASortReturnsWhereEachItemCameFrom) {
    FakeFolder folder;
    for (const wchar_t* name : {L"c", L"a", L"b"}) folder.Add(name);
    auto listed = List(folder);
    const auto order = bw::SortItems(listed.items, &folder, 0, false, true, &listed.keys);
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 0}));
}

// An order is applied in place, cycle by cycle: every item lands where the order puts it,
// with what it carries, whatever cycles the order is made of.
TEST(Model, AnOrderPutsEachItemWhereItSays) {
    const std::vector<std::vector<std::size_t>> orders = {
        {},
        {0},
        {0, 1, 2, 3, 4, 5},
        {5, 4, 3, 2, 1, 0},
        {1, 2, 3, 4, 5, 0},
        {1, 0, 3, 2, 5, 4},
        {2, 0, 1, 5, 3, 4},
        {0, 4, 2, 3, 1, 5},
    };
    for (const auto& order : orders) {
        std::vector<bw::ShellItem> items(order.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].keyHash = static_cast<std::uint32_t>(100 + i);
            if (i % 2) items[i].Shown().displayName = L"item " + std::to_wstring(i);
        }
        bw::ApplyOrder(items, order);
        ASSERT_EQ(items.size(), order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            EXPECT_EQ(items[k].keyHash, 100 + order[k]) << "place " << k;
            const std::wstring* shown = items[k].KnownDisplayName();
            EXPECT_EQ(shown ? *shown : L"",
                      order[k] % 2 ? L"item " + std::to_wstring(order[k]) : L"");
        }
    }
}

// The partial refresh: gone items leave, new ones come at the end unsorted, the rest keep
// their places; a file written anew (same name, new identifier) stays one item in place,
// and a renamed one leaves its place for the end.
TEST(Model, RefreshMergeKeepsPlacesAndAppendsNewItems) {
    FakeFolder folder;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) folder.Add(name);
    auto listed = List(folder);
    bw::IdPool ids = std::move(listed.ids);
    std::vector<bw::ShellItem> items = std::move(listed.items);

    folder.Remove(L"b");
    folder.Renew(L"c");
    folder.Rename(L"a", L"z");
    folder.Add(L"0new");
    const auto oldToNew = bw::MergeRefresh(items, ids, List(folder), &folder);
    EXPECT_EQ(NamesOf(items), (std::vector<std::wstring>{L"c", L"d", L"z", L"0new"}));
    ASSERT_EQ(oldToNew.size(), 4u);
    EXPECT_EQ(oldToNew[1], bw::KeyDiff::kGone) << "b is gone";
    EXPECT_EQ(oldToNew[2], 0u) << "c kept, first now";
    EXPECT_EQ(oldToNew[3], 1u);
    // Every listed item carries an identifier of the new listing.
    for (const auto& item : items) {
        PCUITEMID_CHILD id = item.id;
        SFGAOF attributes = SFGAO_FILESYSTEM;
        EXPECT_EQ(folder.GetAttributesOf(1, &id, &attributes), S_OK);
        const bool current =
            std::any_of(folder.Items().begin(), folder.Items().end(),
                        [&](const FakeFolder::Item& it) { return MakeFakeIdMatches(it, id); });
        EXPECT_TRUE(current) << "an identifier of the old listing kept";
    }
}

TEST(Model, ARefreshOfAnUnchangedFolderChangesNothing) {
    FakeFolder folder;
    for (int i = 0; i < 200; ++i) folder.Add(L"n" + std::to_wstring(i));
    auto listed = List(folder);
    bw::IdPool ids = std::move(listed.ids);
    std::vector<bw::ShellItem> items = std::move(listed.items);
    const auto before = NamesOf(items);
    const auto oldToNew = bw::MergeRefresh(items, ids, List(folder), &folder);
    EXPECT_EQ(NamesOf(items), before);
    for (std::size_t i = 0; i < oldToNew.size(); ++i) EXPECT_EQ(oldToNew[i], i);
}

// A refresh asks the names only of the items it cannot pair by their identifier lists:
// the one written anew (and, to confirm the pair, its listed twin) and the new one.
TEST(Model, ARefreshAsksOnlyTheNamesOfChangedItems) {
    FakeFolder folder;
    for (int i = 0; i < 50; ++i) folder.Add(L"f" + std::to_wstring(i));
    bw::Enumeration first = List(folder);
    bw::IdPool ids = std::move(first.ids);
    std::vector<bw::ShellItem> items = std::move(first.items);
    folder.Renew(L"f7");
    folder.Remove(L"f9");
    folder.Add(L"new");
    folder.nameCalls = 0;
    auto again = bw::EnumerateFolder(&folder, nullptr, bw::FilterSet(), true, false, false);
    EXPECT_EQ(folder.nameCalls, 0) << "a listing without keys asks no name";
    const auto oldToNew = bw::MergeRefresh(items, ids, std::move(again), &folder);
    EXPECT_EQ(folder.nameCalls, 3);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(oldToNew[7], 7u) << "written anew, it keeps its place";
    EXPECT_EQ(oldToNew[9], bw::KeyDiff::kGone);
    EXPECT_EQ(FakeFolder::NameOf(items.back().id), L"new");
    EXPECT_EQ(items.back().keyHash, bw::KeyHashOf(L"new"));
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(MakeFakeIdMatches(folder.Items()[i], items[i].id)) << i;
}

// A refresh pairs the items by what they are, whatever order they are listed in (here
// sorted, against the order the folder gives) and whatever order the folder now gives:
// the same one, one more or fewer, one written anew, or all of them the other way round.
// Enough items for their identifiers to fill several regions of the pool.
TEST(Model, ARefreshPairsTheItemsWhateverOrderTheyComeIn) {
    struct Case {
        const char* what;
        void (*change)(FakeFolder&);
    };
    const Case cases[] = {
        {"unchanged", [](FakeFolder&) {}},
        {"one added in the middle",
         [](FakeFolder& f) {
             f.Add(L"new");
             std::rotate(f.Items().begin() + 9000, f.Items().end() - 1, f.Items().end());
         }},
        {"one gone", [](FakeFolder& f) { f.Remove(L"item-12345-of-the-refresh-test"); }},
        {"one written anew", [](FakeFolder& f) { f.Renew(L"item-00007-of-the-refresh-test"); }},
        {"one renamed",
         [](FakeFolder& f) { f.Rename(L"item-20000-of-the-refresh-test", L"renamed"); }},
        {"the other way round",
         [](FakeFolder& f) { std::reverse(f.Items().begin(), f.Items().end()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFolder folder;
        for (int i = 0; i < 30000; ++i) {
            wchar_t name[64];
            swprintf(name, 64, L"item-%05d-of-the-refresh-test", i);
            folder.Add(name);
        }
        auto listed = List(folder);
        bw::IdPool ids = std::move(listed.ids);
        std::vector<bw::ShellItem> items = std::move(listed.items);
        bw::SortItems(items, &folder, 0, true, true, &listed.keys);
        const std::vector<std::wstring> before = NamesOf(items);
        c.change(folder);

        // What the merge must give, worked out by name: the listed items still there keep
        // their order, the new ones follow in the order found.
        std::map<std::wstring, const FakeFolder::Item*> now;
        for (const auto& it : folder.Items()) now[it.name] = &it;
        const std::set<std::wstring> listedNames(before.begin(), before.end());
        std::vector<std::wstring> expected;
        std::vector<std::size_t> expectedPlace(before.size(), bw::KeyDiff::kGone);
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (!now.count(before[i])) continue;
            expectedPlace[i] = expected.size();
            expected.push_back(before[i]);
        }
        for (const auto& it : folder.Items())
            if (!listedNames.count(it.name)) expected.push_back(it.name);

        const auto oldToNew = bw::MergeRefresh(items, ids, List(folder), &folder);
        EXPECT_EQ(oldToNew, expectedPlace);
        EXPECT_EQ(NamesOf(items), expected);
        std::size_t stale = 0;
        for (const auto& item : items) {
            const auto it = now.find(FakeFolder::NameOf(item.id));
            if (it == now.end() || !MakeFakeIdMatches(*it->second, item.id)) ++stale;
        }
        EXPECT_EQ(stale, 0u) << "items left with an identifier of the old listing";
    }
}

// The filter searches the real directory, and applies to the folder's items by file name.
TEST(Model, TheFilterPassesFoldersAndTheFilesItsMasksFind) {
    const std::wstring dir = L"C:\\bwmodel";
    RemoveTree(dir);
    MakeDir(dir);
    MakeFile(dir + L"\\a.txt", "");
    MakeFile(dir + L"\\b.log", "");
    FakeFolder folder;
    folder.Add(L"a.txt");
    folder.Add(L"b.log");
    folder.Add(L"c.txt");  // listed by the folder, but not in the directory
    folder.Add(L"sub", true);
    const auto found =
        bw::EnumerateFolder(&folder, nullptr, bw::FilterSet(dir, u"*.TXT;*.zz"), true);
    EXPECT_EQ(NamesOf(found.items), (std::vector<std::wstring>{L"a.txt", L"sub"}));
    // The keys the filter asked for are the kept items' own, in their order.
    ASSERT_EQ(found.keys.size(), 2u);
    EXPECT_EQ(std::wstring(found.keys[1]), L"sub");
    EXPECT_EQ(found.items[1].keyHash, bw::KeyHashOf(L"sub"));
    for (const char16_t* everything : {u"*", u"*.*"})
        EXPECT_EQ(bw::EnumerateFolder(&folder, nullptr, bw::FilterSet(dir, everything), true)
                      .items.size(),
                  4u);
    RemoveTree(dir);
}

}  // namespace
}  // namespace bwtest
