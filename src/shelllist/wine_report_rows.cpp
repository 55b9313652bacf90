#include "shelllist/wine_report_rows.h"

#include <algorithm>
#include <cwchar>

#include "shelllist/row_colours.h"
#include "shelllist/row_text.h"
#include "winbase/wine.h"

namespace bw {

namespace {

bool enabled = true;
long drawn = 0;

// Wine's list view (dlls/comctl32/listview.c): the details row's margins and the flags of
// its texts.
constexpr int kReportMargin = 2;           // REPORT_MARGINX
constexpr int kImagePadding = 2;           // IMAGE_PADDING
constexpr int kLabelPadding = 5;           // LABEL_HOR_PADDING
constexpr int kTrailingLabelPadding = 12;  // TRAILING_LABEL_PADDING
constexpr int kEmptyTextSelectWidth = 80;  // MAX_EMPTYTEXT_SELECT_WIDTH
constexpr UINT kTextFlags = DT_VCENTER | DT_NOPREFIX | DT_EDITCONTROL | DT_SINGLELINE |
                            DT_WORD_ELLIPSIS | DT_END_ELLIPSIS;  // LV_SL_DT_FLAGS
constexpr int kTextRoom = 260;                                   // DISP_TEXT_SIZE

}  // namespace

void SetWineReportRowsEnabled(bool on) { enabled = on; }

long WineReportRowsDrawn() { return drawn; }

bool WineReportRows::Begin(HWND list, HDC dc) {
    if (!enabled || !RunningOnWine() || !dc) return false;
    const auto style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    if ((style & LVS_TYPEMASK) != LVS_REPORT || (style & LVS_OWNERDRAWFIXED)) return false;
    const DWORD extended = ListView_GetExtendedListViewStyle(list);
    if (extended & (LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_CHECKBOXES)) return false;
    if (!ReadListLook(list, dc, look_)) return false;
    if (!icons_.Use(ListView_GetImageList(list, LVSIL_SMALL))) return false;

    // The columns by index, as the list view goes through them.
    HWND header = ListView_GetHeader(list);
    const int count = header ? Header_GetItemCount(header) : 0;
    if (count <= 0) return false;
    columns_.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        Column& column = columns_[static_cast<std::size_t>(index)];
        LVCOLUMNW described{};
        described.mask = LVCF_FMT;
        if (!Header_GetItemRect(header, index, &column.header) ||
            !ListView_GetColumn(list, index, &described))
            return false;
        switch (described.fmt & LVCFMT_JUSTIFYMASK) {
            case LVCFMT_RIGHT:
                column.justify = DT_RIGHT;
                break;
            case LVCFMT_CENTER:
                column.justify = DT_CENTER;
                break;
            default:
                column.justify = DT_LEFT;
        }
    }

    const int region = GetClipBox(dc, &clip_);
    if (region == ERROR || region == NULLREGION) return false;
    complexClip_ = region == COMPLEXREGION;
    dc_ = dc;
    gridLines_ = (extended & LVS_EX_GRIDLINES) != 0;
    return true;
}

// As the list view picks the columns of a row to draw (LISTVIEW_RefreshReport): those
// across the paint's clip box, and in a clip of many rectangles, those whose cell shows.
bool WineReportRows::Shown(const Column& column, POINT origin, int rowHeight) const {
    const RECT& header = column.header;
    if (!(header.right + origin.x >= clip_.left && header.left + origin.x < clip_.right))
        return false;
    if (!complexClip_) return true;
    const RECT cell{header.left + origin.x, origin.y, header.right + origin.x,
                    origin.y + rowHeight};
    return RectVisible(dc_, &cell) != FALSE;
}

// The first column's text as the list view measures it for the selection's width
// (LISTVIEW_GetItemMetrics): the single line as drawn in the row's width less the padding,
// in the list's font, which the paint's DC holds.
int WineReportRows::MeasureMain(const wchar_t* text, int itemWidth) {
    const int length = lstrlenW(text);
    const int room = itemWidth - kTrailingLabelPadding;
    SIZE extent{};
    if (length > 0 && !wcspbrk(text, L"\r\n\t") && extents_.Of(dc_, text, length, extent) &&
        extent.cx <= room)
        return extent.cx;
    RECT measured{0, 0, room, 0};
    DrawTextW(dc_, text, -1, &measured, kTextFlags | DT_CALCRECT);
    return measured.right - measured.left;
}

bool WineReportRows::DrawMainColumn(const NMLVCUSTOMDRAW& draw, POINT origin, const AskRow& ask) {
    wchar_t text[kTextRoom] = L"";
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    row.iItem = static_cast<int>(draw.nmcd.dwItemSpec);
    row.stateMask = LVIS_OVERLAYMASK | LVIS_CUT;
    row.pszText = text;
    row.cchTextMax = kTextRoom;
    ask(row);
    const RECT& box = draw.nmcd.rc;
    const RECT& header = columns_[0].header;
    const SIZE iconSize = icons_.Size();
    const bool selected = (draw.nmcd.uItemState & CDIS_SELECTED) != 0;

    // The icon after the margin, the label from there to the column's end
    // (LISTVIEW_GetItemMetrics, then moved to where the column is).
    const int iconLeft = origin.x + header.left + kReportMargin;
    RECT label{iconLeft + iconSize.cx, box.top, origin.x + header.right, box.bottom};
    // A selected row's ground is its text's width (LISTVIEW_DrawItemPart).
    RECT ground = label;
    if (selected) {
        const int measured = MeasureMain(text, box.right - box.left);
        const LONG width =
            measured != 0 ? std::min<LONG>(measured + kTrailingLabelPadding, box.right - box.left)
                          : kEmptyTextSelectWidth;
        ground.right = std::min<LONG>(label.left + width, label.right);
    }

    UseRowColours(dc_, ListRowColours(draw, true, look_));
    if (draw.clrTextBk != CLR_NONE)
        ExtTextOutW(dc_, ground.left, ground.top, ETO_OPAQUE, &ground, nullptr, 0, nullptr);
    if (row.iImage >= 0) {
        if (!icons_.Copy(
                dc_, POINT{iconLeft, box.top},
                RowIconKey(row.iImage, row.state, selected, look_.focused, look_.background)))
            return false;
        label.left += kImagePadding;
    } else {
        label.left += kLabelPadding;
    }
    if (gridLines_) --label.bottom;
    DrawRowText(dc_, text, label, kTextFlags, extents_);
    return true;
}

void WineReportRows::DrawOtherColumn(const NMLVCUSTOMDRAW& draw, int index, RECT cell,
                                     const AskRow& ask) {
    wchar_t text[kTextRoom] = L"";
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.iItem = static_cast<int>(draw.nmcd.dwItemSpec);
    row.iSubItem = index;
    row.pszText = text;
    row.cchTextMax = kTextRoom;
    ask(row);
    // The other columns keep the list's colours and have no icon.
    UseRowColours(dc_, ListRowColours(draw, false, look_));
    if (draw.clrTextBk != CLR_NONE)
        ExtTextOutW(dc_, cell.left, cell.top, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
    const UINT justify = columns_[static_cast<std::size_t>(index)].justify;
    if (justify == DT_LEFT) cell.left += kLabelPadding;
    if (justify == DT_RIGHT) cell.right -= kLabelPadding;
    if (gridLines_) --cell.bottom;
    DrawRowText(dc_, text, cell, kTextFlags | justify, extents_);
}

bool WineReportRows::DrawRow(const NMLVCUSTOMDRAW& draw, const AskRow& ask) {
    // The focused row's first column is where the list view takes the focus rectangle
    // from: left to it.
    if (draw.nmcd.uItemState & CDIS_FOCUS) return false;
    dc_ = draw.nmcd.hdc;
    const RECT& box = draw.nmcd.rc;
    const POINT origin{box.left, box.top};
    const int rowHeight = box.bottom - box.top;
    for (std::size_t index = 0; index < columns_.size(); ++index) {
        const Column& column = columns_[index];
        if (!Shown(column, origin, rowHeight)) continue;
        if (index == 0) {
            if (!DrawMainColumn(draw, origin, ask)) return false;
        } else {
            const RECT cell{column.header.left + origin.x, box.top, column.header.right + origin.x,
                            box.bottom};
            DrawOtherColumn(draw, static_cast<int>(index), cell, ask);
        }
    }
    ++drawn;
    return true;
}

bool WineReportRows::DrawColumn(const NMLVCUSTOMDRAW& draw, const AskRow& ask) {
    if (draw.iSubItem <= 0 || static_cast<std::size_t>(draw.iSubItem) >= columns_.size())
        return false;
    dc_ = draw.nmcd.hdc;
    DrawOtherColumn(draw, draw.iSubItem, draw.nmcd.rc, ask);
    return true;
}

}  // namespace bw
