#pragma once
// Under Wine, the rows of the details view drawn by the program as Wine's list view draws
// them.
//
// For each row of a paint Wine's list view measures the first column's text again (on a
// new window DC) and has the image list compose the small icon in two new DIB sections: a
// screen of 21 rows took 8 to 12 ms. Here the icon is copied from a strip of composed icons
// and the text measured only where it is needed, for the selection of a selected row. The
// rows are drawn column by column with the list view's own steps, values and order; the
// focused row's first column (where the list view takes the focus rectangle from), a list
// with an open edit box and anything else this does not know are left to the list view.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "shelllist/composed_icons.h"
#include "shelllist/row_colours.h"
#include "shelllist/row_text.h"

namespace bw {

class WineReportRows {
public:
    // Fills in what the list view was given for a row's column: its text, and for the
    // first column its icon and state.
    using AskRow = std::function<void(LVITEMW&)>;

    // At a paint's CDDS_PREPAINT: whether this paint's rows are to be offered
    // (CDRF_NOTIFYITEMDRAW).
    bool Begin(HWND list, HDC dc);
    // At a row's CDDS_ITEMPREPAINT: true when the whole row was drawn here
    // (CDRF_SKIPDEFAULT); false when its columns are to be offered one by one
    // (CDRF_NOTIFYSUBITEMDRAW). Once a paint asks for each row, the list view would give
    // a selected row's other columns the selection's colours.
    bool DrawRow(const NMLVCUSTOMDRAW& draw, const AskRow& ask);
    // At CDDS_SUBITEM | CDDS_ITEMPREPAINT: true when the column was drawn here
    // (CDRF_SKIPDEFAULT); the first column is left to the list view.
    bool DrawColumn(const NMLVCUSTOMDRAW& draw, const AskRow& ask);

private:
    struct Column {
        RECT header;  // the header item's rectangle
        UINT justify;
    };

    bool Shown(const Column& column, POINT origin, int rowHeight) const;
    bool DrawMainColumn(const NMLVCUSTOMDRAW& draw, POINT origin, const AskRow& ask);
    void DrawOtherColumn(const NMLVCUSTOMDRAW& draw, int index, RECT cell, const AskRow& ask);
    int MeasureMain(const wchar_t* text, int itemWidth);

    // Set by Begin for the paint under way.
    HDC dc_ = nullptr;
    std::vector<Column> columns_;
    RECT clip_{};
    bool complexClip_ = false;
    bool gridLines_ = false;
    ListLook look_;

    ComposedIcons icons_;
    TextExtents extents_;
};

// Tests compare the rows drawn here with the list view's own drawing: the switch, and how
// many rows were drawn here so far.
void SetWineReportRowsEnabled(bool on);
long WineReportRowsDrawn();

}  // namespace bw
