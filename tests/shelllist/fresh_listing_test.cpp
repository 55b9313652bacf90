// A fresh listing of Wine's own folders reads its names from the identifiers in parts side
// by side and keeps only their hashes, their order and the classes of those in ASCII: the
// same hashes and the same order as the names kept whole give, and, sorted from them, the
// folder's own order.
#include <shlobj.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "shell_items.h"
#include "shell_list_fixture.h"
#include "shelllist/item_model.h"
#include "shelllist/name_order.h"
#include "shelllist/wine_name_compare.h"

namespace bwtest {
namespace {

class FreshListingTest : public ShellListTest {
protected:
    static std::vector<std::wstring> KeysOf(IShellFolder* folder,
                                            const std::vector<bw::ShellItem>& items) {
        std::vector<std::wstring> keys;
        for (const auto& item : items) keys.push_back(bw::ItemKey(folder, item));
        return keys;
    }
};

// On a folder of several parts, whose keys are merged in several slices (ASCII names, case
// and accents, names outside the ANSI code page, folders among the files), and on the
// Desktop, whose own items carry no name and are asked of the folder.
TEST_F(FreshListingTest, KeepsTheHashesAndTheOrderTheWholeNamesGive) {
    const std::wstring many = At(L"many");
    MakeDir(many);
    MakeNumberedNames(many, 5000,
                      {L"Report", L"report", L"\u65e5\u672c", L"\u00c4rger", L"_x", L"Scan-1", L"b",
                       L"\u00e9t\u00e9"},
                      700, 41, 4242);
    MakeFile(DesktopDirectory() + L"\\B on desktop.txt");
    for (const std::wstring& path : {many, std::wstring()}) {
        const char* where = path.empty() ? "Desktop" : "folder";
        auto folder = BindShellFolder(path);
        ASSERT_TRUE(folder);
        auto fresh = bw::EnumerateFolder(folder.Get(), nullptr, bw::FilterSet(), true, true);
        auto whole = bw::EnumerateFolder(folder.Get(), nullptr, bw::FilterSet(), true, false);
        const std::size_t n = whole.items.size();
        ASSERT_EQ(fresh.items.size(), n) << where;
        ASSERT_GE(n, path.empty() ? 3u : 5000u) << where;
        EXPECT_EQ(fresh.keys.size(), 0u) << where << ": the names are not kept";

        const std::vector<std::wstring> keys = KeysOf(folder.Get(), whole.items);
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(bw::ItemKey(folder.Get(), fresh.items[i]), keys[i]) << where << " " << i;
            EXPECT_EQ(fresh.items[i].keyHash, bw::KeyHashOf(keys[i])) << Narrow(keys[i]);
            EXPECT_EQ(fresh.items[i].attributes, whole.items[i].attributes) << Narrow(keys[i]);
        }
        std::vector<std::size_t> all(n);
        std::iota(all.begin(), all.end(), std::size_t{0});
        EXPECT_EQ(fresh.keys.nameOrder, bw::OrderByName(whole.items, all, whole.keys)) << where;
        // A name class for every file and folder named in ASCII alone, and for no other
        // item (not the Desktop's own).
        ASSERT_EQ(fresh.keys.nameClass.size(), n) << where;
        const bw::WineNameCompare wine(folder.Get());
        std::size_t classed = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool ascii =
                std::all_of(keys[i].begin(), keys[i].end(), [](wchar_t c) { return c < 0x80; });
            const bool hasClass = fresh.keys.nameClass[i] != bw::KeyBlock::kNoClass;
            EXPECT_EQ(hasClass, ascii && wine.Knows(whole.items[i].id)) << Narrow(keys[i]);
            classed += hasClass;
        }
        EXPECT_GT(classed, path.empty() ? 0u : 2000u) << where;

        // Sorted from them either way, the items stand as a stable sort by the folder puts
        // them.
        for (bool descending : {false, true}) {
            auto listing =
                descending ? bw::EnumerateFolder(folder.Get(), nullptr, bw::FilterSet(), true, true)
                           : std::move(fresh);
            std::vector<std::size_t> expected = all;
            std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
                const HRESULT hr = folder->CompareIDs(0, whole.items[a].id, whole.items[b].id);
                const short sign = static_cast<short>(HRESULT_CODE(hr));
                return descending ? sign > 0 : sign < 0;
            });
            bw::SortItems(listing.items, folder.Get(), 0, descending, true, &listing.keys);
            std::vector<std::wstring> sorted, folderOrder;
            for (const auto& item : listing.items)
                sorted.push_back(bw::ItemKey(folder.Get(), item));
            for (std::size_t i : expected) folderOrder.push_back(keys[i]);
            EXPECT_EQ(sorted, folderOrder) << where << (descending ? ", descending" : "");
        }
    }
    DeleteFileW((DesktopDirectory() + L"\\B on desktop.txt").c_str());
}

}  // namespace
}  // namespace bwtest
