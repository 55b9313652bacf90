/*
 * Answers the list view's custom draw stage by stage. The prepaint picks one of two row painters
 * or neither, and the later stages of that paint follow the choice kept in drawing_. A stage that
 * no painter takes gets the default answer, so the list view does that part itself.
 */
#include "shelllist/wine_row_paint.h"

namespace bw {

LRESULT WineRowPaint::CustomDraw(HWND list, const NMLVCUSTOMDRAW& draw, std::size_t rows,
                                 const AskRow& ask) {
    const DWORD stage = draw.nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT) {
        drawing_ = Drawing::none;
        // With differing counts ask could not answer for every row, so the whole paint stays with
        // the list view.
        if (static_cast<std::size_t>(ListView_GetItemCount(list)) != rows) return CDRF_DODEFAULT;
        if (icons_.Begin(list, draw.nmcd.hdc))
            drawing_ = Drawing::icons;
        else if (report_.Begin(list, draw.nmcd.hdc))
            drawing_ = Drawing::report;
        return drawing_ == Drawing::none ? CDRF_DODEFAULT : CDRF_NOTIFYITEMDRAW;
    }
    if (draw.nmcd.dwItemSpec >= rows) return CDRF_DODEFAULT;
    if (stage == CDDS_ITEMPREPAINT && drawing_ == Drawing::icons) {
        // What the list view was given for the row, asked again.
        wchar_t text[260] = L"";
        LVITEMW row{};
        row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
        row.iItem = static_cast<int>(draw.nmcd.dwItemSpec);
        row.stateMask = LVIS_OVERLAYMASK | LVIS_CUT;
        row.pszText = text;
        row.cchTextMax = 260;
        ask(row);
        return icons_.Draw(draw, row) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
    }
    // A row refused here comes back column by column, to the next branch.
    if (stage == CDDS_ITEMPREPAINT && drawing_ == Drawing::report)
        return report_.DrawRow(draw, ask) ? CDRF_SKIPDEFAULT : CDRF_NOTIFYSUBITEMDRAW;
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && drawing_ == Drawing::report)
        return report_.DrawColumn(draw, ask) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
    return CDRF_DODEFAULT;
}

}  // namespace bw
