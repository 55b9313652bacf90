// The rows' answers to the ListView on a folder held in memory: type-ahead's search and
// the display information, which fetches a display name only for a row being drawn.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "fake_folder.h"
#include "shelllist/com_ptr.h"
#include "shelllist/item_look.h"
#include "shelllist/item_model.h"
#include "shelllist/list_rows.h"

namespace bwtest {
namespace {

struct Rows {
    explicit Rows(const std::vector<std::wstring>& names) {
        for (const auto& name : names) folder.Add(name);
        listing = bw::EnumerateFolder(&folder, nullptr, bw::FilterSet(), true);
        look.SetFolder(bw::ComPtr<IShellFolder>::Share(&folder), true, nullptr);
    }
    LRESULT Find(const wchar_t* text, UINT flags, int start) const {
        NMLVFINDITEMW find{};
        find.iStart = start;
        find.lvfi.flags = flags;
        find.lvfi.psz = text;
        return bw::FindRow(look, listing.items, find);
    }
    FakeFolder folder;
    bw::Enumeration listing;
    bw::ItemLook look;
};

TEST(ListRows, TypeAheadFindsTheRowByWholeNameOrStartFromItsPlaceOn) {
    const Rows rows({L"alpha", L"Beta", L"beta two", L"gamma"});
    struct Case {
        const wchar_t* text;
        UINT flags;
        int start;
        LRESULT row;
    };
    const Case cases[] = {
        {L"beta", LVFI_STRING, 0, 1},                // whole name, any case
        {L"BETA TWO", LVFI_STRING, 0, 2},            //
        {L"be", LVFI_PARTIAL, 0, 1},                 // the start of a name
        {L"be", LVFI_PARTIAL, 2, 2},                 // from the start row on
        {L"al", LVFI_PARTIAL, 2, -1},                // not before it
        {L"al", LVFI_PARTIAL | LVFI_WRAP, 2, 0},     // unless wrapping round
        {L"alpha", LVFI_STRING, 9, 0},               // a start outside the rows: the first
        {L"zeta", LVFI_PARTIAL | LVFI_WRAP, 1, -1},  // no such name
        {L"alpha", LVFI_PARAM, 0, -1},               // not a search by text
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows.Find(c.text, c.flags, c.start), c.row)
            << "'" << std::string(c.text, c.text + wcslen(c.text)) << "' flags " << c.flags
            << " from " << c.start;
    const Rows none({});
    EXPECT_EQ(none.Find(L"a", LVFI_PARTIAL | LVFI_WRAP, 0), -1);
}

TEST(ListRows, DisplayInfoFetchesTheDisplayNameOnlyForARowBeingDrawn) {
    Rows rows({L"one.txt", L"two.txt"});
    rows.folder.Items()[1].attributes |= SFGAO_GHOSTED;
    rows.listing = bw::EnumerateFolder(&rows.folder, nullptr, bw::FilterSet(), true);
    wchar_t text[64] = {};
    LVITEMW request{};
    request.pszText = text;
    request.cchTextMax = 64;

    // Measuring asks for the text alone: the parsing name answers, nothing is kept.
    request.mask = LVIF_TEXT;
    request.iItem = 0;
    bw::AnswerDisplayInfo(rows.look, rows.listing.items, request);
    EXPECT_STREQ(text, L"one.txt");
    EXPECT_EQ(rows.listing.items[0].KnownDisplayName(), nullptr);

    // Drawing asks for more: the display name is fetched and kept, the state answered.
    request.mask = LVIF_TEXT | LVIF_STATE;
    request.stateMask = LVIS_CUT | LVIS_OVERLAYMASK;
    request.iItem = 1;
    bw::AnswerDisplayInfo(rows.look, rows.listing.items, request);
    EXPECT_STREQ(text, L"two.txt");
    ASSERT_NE(rows.listing.items[1].KnownDisplayName(), nullptr);
    EXPECT_EQ(request.state & LVIS_CUT, static_cast<UINT>(LVIS_CUT));
    const long calls = rows.folder.nameCalls;
    bw::AnswerDisplayInfo(rows.look, rows.listing.items, request);
    EXPECT_EQ(rows.folder.nameCalls, calls) << "the kept name is not asked again";

    // A row the list no longer has gets nothing.
    text[0] = L'\0';
    request.iItem = 2;
    bw::AnswerDisplayInfo(rows.look, rows.listing.items, request);
    EXPECT_STREQ(text, L"");
}

}  // namespace
}  // namespace bwtest
