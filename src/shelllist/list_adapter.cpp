#include "shelllist/list_adapter.h"

#include <algorithm>

#include "core/shell_key_diff.h"
#include "shelllist/kept_scroll.h"
#include "shelllist/quiet_redraw.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// Wine's list view works out its rows' size on the first paint that finds rows (after it
// is made, and after a font or style change), and then arranges the icons with redrawing
// on, invalidating every row's old and new place one by one: 3.5 s of a black window for
// 100,000 rows. A paint into a DC that shows nothing, while redrawing is off, does the
// same work without the invalidations; where the sizes are known it costs nothing.
void SettleRowMetrics(HWND list) {
    if (ListView_GetItemCount(list) == 0) return;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    IntersectClipRect(dc, 0, 0, 0, 0);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    DeleteDC(dc);
}

// Redrawing turned back on makes Wine's list view arrange its icons, where they arrange
// themselves, with redrawing already on: every row it places is invalidated on its own,
// 260 ms for 3,000 rows after a select-all. Arranged while redrawing is still off, the same
// places cost nothing then. Only where the view arranges itself anyway, so no icon the user
// placed moves.
void ArrangeQuietly(HWND list) {
    if (!RunningOnWine()) return;
    const auto style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    const DWORD view = style & LVS_TYPEMASK;
    if (!(style & LVS_AUTOARRANGE) || (view != LVS_ICON && view != LVS_SMALLICON)) return;
    ListView_Arrange(list, LVA_DEFAULT);
}

}  // namespace

HWND ListAdapter::Create(HWND parent, UINT id, const RECT& bounds, bool multiSelect,
                         bool editLabels, bool autoArrange, bool gridlines, bool columnClick) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_ICON | LVS_OWNERDATA |
                  LVS_SHAREIMAGELISTS;
    if (!multiSelect) style |= LVS_SINGLESEL;
    if (editLabels) style |= LVS_EDITLABELS;
    if (autoArrange) style |= LVS_AUTOARRANGE;
    if (!columnClick) style |= LVS_NOSORTHEADER;
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!list_) return nullptr;
    ListView_SetImageList(list_, RowImageList(true), LVSIL_NORMAL);
    ListView_SetImageList(list_, RowImageList(false), LVSIL_SMALL);
    // Overlays and the dimmed look come from the rows' data, like their text and icon.
    ListView_SetCallbackMask(list_, LVIS_OVERLAYMASK | LVIS_CUT);
    SetGridlines(gridlines);
    return list_;
}

void ListAdapter::SetView(DWORD view) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE));
    if ((style & LVS_TYPEMASK) == view) return;
    // Wine measures every row's label when the style changes to small icons or list (3.5 s
    // for 100,000 rows) and lays out and repaints every row of an icon view one by one
    // while redrawing is on (16 s), but does neither for rows that come with a new count.
    // So the rows leave and come back around the change, with their states.
    const int count = ListView_GetItemCount(list_);
    const auto rows = SelectedRows();
    std::vector<bool> selected(static_cast<std::size_t>(count), false);
    for (int row : rows) selected[static_cast<std::size_t>(row)] = true;
    const int focused = FocusedRow();
    QuietRedraw quiet(list_, QuietRedraw::Scope::Whole);
    ListView_SetItemCountEx(list_, 0, LVSICF_NOSCROLL);
    // Read again: the window's redraw switch is one of its style bits.
    const DWORD quietStyle = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE));
    SetWindowLongW(list_, GWL_STYLE, static_cast<LONG>((quietStyle & ~LVS_TYPEMASK) | view));
    ListView_SetItemCountEx(list_, count, LVSICF_NOSCROLL);
    ArrangeIcons();
    SetRowStates(selected, focused);
    ResumeArranged(quiet);
    if (focused >= 0) ListView_EnsureVisible(list_, focused, FALSE);
}

DWORD ListAdapter::View() const {
    return static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE)) & LVS_TYPEMASK;
}

void ListAdapter::SetStyleBit(DWORD bit, bool on) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE));
    SetWindowLongW(list_, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
}

void ListAdapter::SetGridlines(bool on) {
    ListView_SetExtendedListViewStyleEx(list_, LVS_EX_GRIDLINES, on ? LVS_EX_GRIDLINES : 0);
}

void ListAdapter::KeepUserWidths(ItemLook& look) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].kind == ColumnSpec::Shell) continue;
        const int width = ListView_GetColumnWidth(list_, static_cast<int>(i));
        if (width > 0 && width != columns_[i].width) look.RememberOwnWidth(columns_[i].kind, width);
    }
}

void ListAdapter::SetColumns(const std::vector<ColumnSpec>& columns) {
    for (int i = static_cast<int>(columns_.size()) - 1; i >= 0; --i)
        ListView_DeleteColumn(list_, i);
    columns_ = columns;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = columns_[i].format;
        column.cx = columns_[i].width;
        column.pszText = columns_[i].title.data();
        column.iSubItem = static_cast<int>(i);
        ListView_InsertColumn(list_, static_cast<int>(i), &column);
    }
}

void ListAdapter::Clear() {
    if (ListView_GetItemCount(list_) == 0) return;  // nothing shown, nothing to lay out
    ListView_SetItemCountEx(list_, 0, 0);
    // Painting the empty list now keeps Wine's icon views from laying out the next rows
    // item by item on the next paint.
    UpdateWindow(list_);
}

void ListAdapter::SetRows(int count) {
    QuietRedraw quiet(list_, QuietRedraw::Scope::Rows);
    ListView_SetItemCountEx(list_, count, 0);
    ArrangeIcons();
    ResumeArranged(quiet);
}

void ListAdapter::ResumeArranged(QuietRedraw& quiet) {
    // Wine's list view arranges its icons and then sets its scroll bars when it redraws
    // again: icons arranged for the width without a vertical bar run on under it and bring
    // a horizontal one, until the next arrangement puts them in one column fewer. Arranged
    // once more for the width the bars leave, they stand as every later arrangement puts
    // them, with the scroll bars to match; nothing is painted meanwhile.
    RECT before{};
    GetClientRect(list_, &before);
    quiet.ResumeList();
    const auto style = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE));
    const DWORD view = style & LVS_TYPEMASK;
    if (!RunningOnWine() || !(style & LVS_AUTOARRANGE) ||
        (view != LVS_ICON && view != LVS_SMALLICON))
        return;
    RECT after{};
    GetClientRect(list_, &after);
    if (after.right == before.right) return;
    // Arranged with redrawing off: with it on, each row that moves is invalidated on its own
    // (about 60 ms for 1,000 rows). Redrawing again, the list view finds every row in its
    // place and sets its scroll bars for them.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ArrangeIcons();
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
}

void ListAdapter::ArrangeIcons() {
    SettleRowMetrics(list_);
    // Wine's owner-data icon views place rows beyond the count they last had on top of
    // each other until they are arranged again, and the first paint after a count change
    // that was not arranged lays out every row the slow way (11 s for 100,000 rows).
    const DWORD view = View();
    if (view == LVS_ICON || view == LVS_SMALLICON) ListView_Arrange(list_, LVA_DEFAULT);
}

ListAdapter::ShownRows ListAdapter::RowsOnScreen() const {
    ShownRows shown;
    const auto style = static_cast<DWORD>(GetWindowLongW(list_, GWL_STYLE));
    const DWORD view = style & LVS_TYPEMASK;
    // Arranged icons run left to right and then down, a list's rows down and then right:
    // either way a row's place only moves on along the index.
    const bool rowsDown = (view == LVS_ICON || view == LVS_SMALLICON) &&
                          (style & LVS_AUTOARRANGE) && (style & LVS_ALIGNMASK) == LVS_ALIGNTOP;
    if (!rowsDown && view != LVS_LIST) return shown;
    RECT client{};
    GetClientRect(list_, &client);
    const int count = ListView_GetItemCount(list_);
    auto place = [&](int row) {
        RECT r{};
        ListView_GetItemRect(list_, row, &r, LVIR_BOUNDS);
        return r;
    };
    auto before = [&](const RECT& r) { return rowsDown ? r.bottom <= 0 : r.right <= 0; };
    auto after = [&](const RECT& r) {
        return rowsDown ? r.top >= client.bottom : r.left >= client.right;
    };
    // The first row from `from` whose place is `past` (true for every row after it).
    auto firstPast = [&](int from, auto past) {
        int low = from, high = count;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (past(place(mid)))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    shown.first = firstPast(0, [&](const RECT& r) { return !before(r); });
    shown.last = firstPast(shown.first, after) - 1;
    for (int row = shown.first; row <= shown.last; ++row) shown.places.push_back(place(row));
    shown.known = true;
    return shown;
}

std::optional<std::vector<RECT>> ListAdapter::ChangedPlaces(
    const ShownRows& before, const std::function<bool(int)>& sameLook) const {
    if (!sameLook || !before.known) return std::nullopt;
    const ShownRows now = RowsOnScreen();
    if (!now.known) return std::nullopt;
    auto wasShown = [&](int row) { return row >= before.first && row <= before.last; };
    auto oldPlace = [&](int row) -> const RECT& {
        return before.places[static_cast<std::size_t>(row - before.first)];
    };
    std::vector<RECT> changed;
    for (int row = now.first; row <= now.last; ++row) {
        const RECT& place = now.places[static_cast<std::size_t>(row - now.first)];
        if (wasShown(row) && EqualRect(&place, &oldPlace(row)) && sameLook(row)) continue;
        changed.push_back(place);
        if (wasShown(row)) changed.push_back(oldPlace(row));
    }
    for (int row = before.first; row <= before.last; ++row)
        if (row < now.first || row > now.last) changed.push_back(oldPlace(row));
    return changed;
}

void ListAdapter::RemapRows(int count, const std::vector<std::size_t>& oldToNew,
                            const std::function<bool(int)>& sameLook) {
    // A refresh mostly appends rows beyond the screen or changes rows off it: then the
    // rows on screen need no repaint (a screen of large icons costs 20 to 30 ms under Wine),
    // and a row appended on screen is painted alone.
    const ShownRows shown = sameLook ? RowsOnScreen() : ShownRows{};
    bool onlyAppended = true;
    for (std::size_t i = 0; i < oldToNew.size() && onlyAppended; ++i)
        onlyAppended = oldToNew[i] == i;
    // Rows only appended keep their positions, and with them their selection and focus;
    // otherwise both follow their items.
    std::vector<bool> selected;
    int focused = -1;
    if (!onlyAppended) {
        selected.assign(static_cast<std::size_t>(count), false);
        for (int row : SelectedRows()) {
            const std::size_t moved = oldToNew[static_cast<std::size_t>(row)];
            if (moved != KeyDiff::kGone) selected[moved] = true;
        }
        const int oldFocus = FocusedRow();
        if (oldFocus >= 0 && static_cast<std::size_t>(oldFocus) < oldToNew.size() &&
            oldToNew[static_cast<std::size_t>(oldFocus)] != KeyDiff::kGone)
            focused = static_cast<int>(oldToNew[static_cast<std::size_t>(oldFocus)]);
    }
    QuietRedraw quiet(list_, QuietRedraw::Scope::Rows);
    {
        KeptScroll kept(list_);
        ListView_SetItemCountEx(list_, count,
                                LVSICF_NOSCROLL | (onlyAppended ? LVSICF_NOINVALIDATEALL : 0));
        ArrangeIcons();
        if (!onlyAppended) SetRowStates(selected, focused);
    }
    if (auto changed = ChangedPlaces(shown, sameLook)) quiet.RepaintOnly(std::move(*changed));
}

void ListAdapter::ReorderRows(const std::vector<std::size_t>& newOrder) {
    std::vector<std::size_t> oldToNew(newOrder.size());
    for (std::size_t i = 0; i < newOrder.size(); ++i) oldToNew[newOrder[i]] = i;
    std::vector<bool> selected(newOrder.size(), false);
    for (int row : SelectedRows()) selected[oldToNew[static_cast<std::size_t>(row)]] = true;
    const int oldFocus = FocusedRow();
    const int focused =
        oldFocus >= 0 ? static_cast<int>(oldToNew[static_cast<std::size_t>(oldFocus)]) : -1;
    QuietRedraw quiet(list_, QuietRedraw::Scope::Rows);
    SetRowStates(selected, focused);
}

void ListAdapter::SetRowStates(const std::vector<bool>& selected, int focused) {
    // One row's state costs about half a millisecond under Wine. A state given to every row
    // at once costs next to nothing on Windows, but Wine's list view gives it row by row
    // (70 ms for 100,000 rows) unless it only clears a selection that is empty. So the
    // list starts from whichever of none or all selected is nearer, and rows already as
    // wanted are left alone.
    const auto count = static_cast<std::size_t>(std::count(selected.begin(), selected.end(), true));
    const bool fromAll = count * 2 > selected.size();
    const std::vector<int> current = SelectedRows();
    const int oldFocus = FocusedRow();
    if (oldFocus >= 0) ListView_SetItemState(list_, oldFocus, 0, LVIS_FOCUSED);
    std::vector<bool> now(selected.size(), false);
    if (fromAll) {
        ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
        now.assign(selected.size(), true);
    } else if (current.size() * 2 > selected.size()) {
        ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
    } else {
        for (int row : current)
            if (static_cast<std::size_t>(row) < now.size())
                now[static_cast<std::size_t>(row)] = true;
    }
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row] != now[row])
            ListView_SetItemState(list_, static_cast<int>(row), selected[row] ? LVIS_SELECTED : 0,
                                  LVIS_SELECTED);
    if (focused >= 0) {
        ListView_SetItemState(list_, focused, LVIS_FOCUSED, LVIS_FOCUSED);
        ListView_SetSelectionMark(list_, focused);
    }
}

int ListAdapter::FocusedRow() const { return ListView_GetNextItem(list_, -1, LVNI_FOCUSED); }

std::vector<int> ListAdapter::SelectedRows() const {
    std::vector<int> rows;
    for (int row = -1; (row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) >= 0;)
        rows.push_back(row);
    return rows;
}

void ListAdapter::SelectAll() {
    QuietRedraw quiet(list_, QuietRedraw::Scope::Rows);
    ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
    ArrangeQuietly(list_);
}

void ListAdapter::FocusRow(int row, bool select) {
    const UINT state = LVIS_FOCUSED | (select ? LVIS_SELECTED : 0);
    ListView_SetItemState(list_, row, state, LVIS_FOCUSED | (select ? LVIS_SELECTED : 0));
    ListView_SetSelectionMark(list_, row);
}

void ListAdapter::RedrawRow(int row) { ListView_RedrawItems(list_, row, row); }

}  // namespace bw
