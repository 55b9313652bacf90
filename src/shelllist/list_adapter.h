#pragma once
// The ListView control under the shell list: a virtual (owner-data) list whose rows are
// the item model's positions, with its styles, columns and selection.
#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "shelllist/item_look.h"

namespace bw {

class ListAdapter {
public:
    HWND Create(HWND parent, UINT id, const RECT& bounds, bool multiSelect, bool editLabels,
                bool autoArrange, bool gridlines, bool columnClick);
    HWND Handle() const { return list_; }

    // LVS_ICON, LVS_SMALLICON, LVS_LIST or LVS_REPORT.
    void SetView(DWORD view);
    DWORD View() const;
    void SetStyleBit(DWORD bit, bool on);
    void SetGridlines(bool on);

    // Tells `look` the widths the user gave the list's own columns since they were set.
    void KeepUserWidths(ItemLook& look) const;
    void SetColumns(const std::vector<ColumnSpec>& columns);

    // Empties the list (selection and focus go with the rows).
    void Clear();
    // A new row count for a new set of rows.
    void SetRows(int count);
    // The same rows with some removed and others appended: oldToNew maps each old row to
    // its new position (or KeyDiff::kGone); selection and focus follow their items.
    // `sameLook(row)`, where given, tells whether a row shows what it showed before; only
    // the places of the rows on screen that do not, or that moved, are repainted then.
    void RemapRows(int count, const std::vector<std::size_t>& oldToNew,
                   const std::function<bool(int)>& sameLook = {});
    // The same rows in another order: newOrder[i] is the old row now at position i.
    void ReorderRows(const std::vector<std::size_t>& newOrder);

    int FocusedRow() const;
    std::vector<int> SelectedRows() const;
    void SelectAll();
    void FocusRow(int row, bool select);
    void RedrawRow(int row);

private:
    // The rows on screen, first to last, with their places (in the views whose rows follow
    // each other in order of place; none in details, whose cells may all have changed).
    struct ShownRows {
        bool known = false;
        int first = 0, last = -1;
        std::vector<RECT> places;
    };
    ShownRows RowsOnScreen() const;
    // Where the screen changed since `before`: the old and new places of the rows on screen
    // that moved or show something else, and those of the rows that left it. Nothing where
    // the rows on screen are not known (then all of them are repainted).
    std::optional<std::vector<RECT>> ChangedPlaces(const ShownRows& before,
                                                   const std::function<bool(int)>& sameLook) const;
    void ArrangeIcons();
    void ResumeArranged(class QuietRedraw& quiet);
    void SetRowStates(const std::vector<bool>& selected, int focused);

    HWND list_ = nullptr;
    std::vector<ColumnSpec> columns_;
};

}  // namespace bw
