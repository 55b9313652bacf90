#include "shelllist/wine_icon_rows.h"

#include <algorithm>
#include <cwchar>

#include "shelllist/row_colours.h"
#include "shelllist/row_text.h"
#include "winbase/wine.h"

namespace bw {

namespace {

bool enabled = true;
long drawn = 0;

// Wine's list view (dlls/comctl32/listview.c): the large-icon row's padding and the flags
// of a label without the focus.
constexpr int kIconTopPadding = 4;         // ICON_TOP_PADDING
constexpr int kIconTopPaddingHitable = 2;  // ICON_TOP_PADDING_HITABLE
constexpr int kIconBottomPadding = 4;      // ICON_BOTTOM_PADDING
constexpr int kTrailingLabelPadding = 12;  // TRAILING_LABEL_PADDING
constexpr int kHeightPadding = 1;          // HEIGHT_PADDING
constexpr UINT kLabelFlags = DT_TOP | DT_NOPREFIX | DT_EDITCONTROL | DT_CENTER | DT_WORDBREAK |
                             DT_WORD_ELLIPSIS | DT_END_ELLIPSIS;  // LV_ML_DT_FLAGS
// Kept measures: enough for any screen of rows, bounded for a long scroll.
constexpr std::size_t kMaxLabels = 4096;

}  // namespace

void SetWineIconRowsEnabled(bool on) { enabled = on; }

long WineIconRowsDrawn() { return drawn; }

WineIconRows::~WineIconRows() {
    if (measureDc_) DeleteDC(measureDc_);
}

bool WineIconRows::Begin(HWND list, HDC dc) {
    if (!enabled || !RunningOnWine() || !dc) return false;
    const auto style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    if ((style & LVS_TYPEMASK) != LVS_ICON || !ReadListLook(list, dc, look_)) return false;
    if (!icons_.Use(ListView_GetImageList(list, LVSIL_NORMAL))) return false;

    if (!measureDc_ && !(measureDc_ = CreateCompatibleDC(nullptr))) return false;
    if (look_.font != font_) {
        SelectObject(measureDc_, look_.font);
        TEXTMETRICW metrics{};
        if (!GetTextMetricsW(measureDc_, &metrics)) return false;
        font_ = look_.font;
        textHeight_ = metrics.tmHeight;
        ForgetLabels();
    }
    const SIZE iconSize = icons_.Size();
    if (iconSize.cx != iconSize_.cx || iconSize.cy != iconSize_.cy) {
        // The labels' room below the icons was for icons of another size.
        ForgetLabels();
        iconSize_ = iconSize;
    }
    return textHeight_ > 0;
}

WineIconRows::LabelSize WineIconRows::MeasureLabel(const wchar_t* text, int itemWidth,
                                                   int itemHeight) {
    if (labelsFor_.cx != itemWidth || labelsFor_.cy != itemHeight) {
        ForgetLabels();
        labelsFor_ = {itemWidth, itemHeight};
    }
    if (auto known = labels_.find(text); known != labels_.end()) return known->second;
    // The list view's rough rectangle for the label, measured as it measures it.
    RECT measured{0, 0, itemWidth - kTrailingLabelPadding,
                  itemHeight - (kIconTopPadding + iconSize_.cy + kIconBottomPadding)};
    LabelSize size{};
    // A text of one line that fits: DrawText measures that line with the same call and
    // makes the rectangle its width by one line's height, so the call alone is enough.
    const int length = lstrlenW(text);
    SIZE extent{};
    int fit = 0;
    if (length > 0 && !wcspbrk(text, L"\r\n\t") &&
        GetTextExtentExPointW(measureDc_, text, length, measured.right, &fit, nullptr, &extent) &&
        fit == length) {
        size = {extent.cx, textHeight_};
    } else {
        DrawTextW(measureDc_, text, -1, &measured, kLabelFlags | DT_CALCRECT);
        size = {measured.right - measured.left, measured.bottom - measured.top};
    }
    if (labels_.size() >= kMaxLabels) labels_.clear();
    labels_.emplace(text, size);
    return size;
}

void WineIconRows::ForgetLabels() {
    labels_.clear();
    labelsFor_ = {};
}

bool WineIconRows::Draw(const NMLVCUSTOMDRAW& draw, const LVITEMW& row) {
    // The focused row's label is measured and drawn whole, and its rectangle is where the
    // list view draws the focus: left to it.
    if ((draw.nmcd.uItemState & CDIS_FOCUS) || (row.state & LVIS_STATEIMAGEMASK) || !row.pszText)
        return false;
    HDC dc = draw.nmcd.hdc;
    const RECT& box = draw.nmcd.rc;
    const int itemWidth = box.right - box.left, itemHeight = box.bottom - box.top;
    const bool selected = (draw.nmcd.uItemState & CDIS_SELECTED) != 0;

    // The label's rectangle (LISTVIEW_GetItemMetrics), whole lines of text below the icon.
    const LabelSize measured = MeasureLabel(row.pszText, itemWidth, itemHeight);
    int labelWidth = 0;
    if (measured.width != 0)
        labelWidth = std::min(measured.width + kTrailingLabelPadding, itemWidth);
    int labelHeight = measured.height;
    const int labelTop = kIconTopPaddingHitable + iconSize_.cy + kIconBottomPadding;
    if (labelHeight > textHeight_) {
        labelHeight = std::min(itemHeight - labelTop, labelHeight);
        labelHeight = std::max(labelHeight / textHeight_, 1) * textHeight_;
    }
    RECT label{};
    label.left = box.left + (itemWidth - labelWidth) / 2;
    label.top = box.top + labelTop;
    label.right = label.left + labelWidth;
    label.bottom = label.top + labelHeight + kHeightPadding;

    // The label's ground, the icon and the text, in the list view's order
    // (LISTVIEW_DrawItemPart).
    UseRowColours(dc, ListRowColours(draw, true, look_));
    if (draw.clrTextBk != CLR_NONE)
        ExtTextOutW(dc, label.left, label.top, ETO_OPAQUE, &label, nullptr, 0, nullptr);
    if (row.iImage >= 0) {
        const POINT at{box.left + (itemWidth - iconSize_.cx) / 2, box.top + kIconTopPadding};
        if (!icons_.Copy(
                dc, at,
                RowIconKey(row.iImage, row.state, selected, look_.focused, look_.background)))
            return false;
    }
    DrawRowText(dc, row.pszText, label, kLabelFlags, extents_);
    ++drawn;
    return true;
}

}  // namespace bw
