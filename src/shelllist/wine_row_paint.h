#pragma once
// Under Wine, the list view's custom draw answered so that the rows of large icons and of
// the details view are drawn by the program, as the list view draws them but without
// redoing the same work for every row (wine_icon_rows.h, wine_report_rows.h).
#include <windows.h>

#include <commctrl.h>

#include <cstddef>

#include "shelllist/wine_icon_rows.h"
#include "shelllist/wine_report_rows.h"

namespace bw {

class WineRowPaint {
public:
    using AskRow = WineReportRows::AskRow;

    // The answer to the list view's NM_CUSTOMDRAW; `rows` is how many rows `ask` can
    // answer for.
    LRESULT CustomDraw(HWND list, const NMLVCUSTOMDRAW& draw, std::size_t rows, const AskRow& ask);

private:
    enum class Drawing { none, icons, report };
    Drawing drawing_ = Drawing::none;  // for the paint under way
    WineIconRows icons_;
    WineReportRows report_;
};

}  // namespace bw
