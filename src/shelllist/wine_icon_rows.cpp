#include "shelllist/wine_icon_rows.h"

#include <algorithm>
#include <cwchar>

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
// Kept measures and icons: enough for any screen of rows, bounded for a long scroll.
constexpr std::size_t kMaxLabels = 4096;
constexpr int kStripSlots = 64;

bool DrawsIntoDib32(HDC dc) {
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    return bitmap && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib &&
           dib.dsBm.bmBitsPixel == 32 && dib.dsBmih.biCompression == BI_RGB;
}

}  // namespace

void SetWineIconRowsEnabled(bool on) { enabled = on; }

long WineIconRowsDrawn() { return drawn; }

WineIconRows::~WineIconRows() {
    ForgetIcons();
    if (iconDc_) DeleteDC(iconDc_);
    if (measureDc_) DeleteDC(measureDc_);
}

bool WineIconRows::Begin(HWND list, HDC dc) {
    if (!enabled || !RunningOnWine() || !dc) return false;
    const auto style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    if ((style & LVS_TYPEMASK) != LVS_ICON || ListView_GetEditControl(list)) return false;
    HIMAGELIST images = ListView_GetImageList(list, LVSIL_NORMAL);
    if (!images || ListView_GetImageList(list, LVSIL_STATE)) return false;
    const COLORREF background = ListView_GetBkColor(list);
    auto* font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    if (background == CLR_NONE || !font || !DrawsIntoDib32(dc)) return false;
    int cx = 0, cy = 0;
    if (!ImageList_GetIconSize(images, &cx, &cy) || cx <= 0 || cy <= 0) return false;

    if (!measureDc_ && !(measureDc_ = CreateCompatibleDC(nullptr))) return false;
    if (font != font_) {
        SelectObject(measureDc_, font);
        TEXTMETRICW metrics{};
        if (!GetTextMetricsW(measureDc_, &metrics)) return false;
        font_ = font;
        textHeight_ = metrics.tmHeight;
        ForgetLabels();
    }
    if (images != images_ || cx != iconSize_.cx || cy != iconSize_.cy) {
        // The composed icons and the labels' room below them were for other icons.
        ForgetIcons();
        ForgetLabels();
        images_ = images;
        iconSize_ = {cx, cy};
    }
    listBackground_ = background;
    listFocused_ = GetFocus() == list;
    showSelectionAlways_ = (style & LVS_SHOWSELALWAYS) != 0;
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

void WineIconRows::ForgetIcons() {
    if (iconDc_ && iconStripOld_) SelectObject(iconDc_, iconStripOld_);
    if (iconStrip_) DeleteObject(iconStrip_);
    iconStrip_ = nullptr;
    iconStripOld_ = nullptr;
    icons_.clear();
}

// The list view's ImageList_DrawEx with a solid background composes the icon in a bitmap
// of its own and copies it over the target: what it draws depends on its arguments alone,
// so it is drawn once into the strip and copied from there.
bool WineIconRows::CopyIcon(HDC target, POINT at, const IconKey& key) {
    const int cx = iconSize_.cx, cy = iconSize_.cy;
    if (!iconStrip_) {
        if (!iconDc_ && !(iconDc_ = CreateCompatibleDC(nullptr))) return false;
        BITMAPINFO info{};
        // One icon above the next, so that each takes pages of its own.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy * kStripSlots, 1, 32, BI_RGB};
        void* bits = nullptr;
        iconStrip_ = CreateDIBSection(iconDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!iconStrip_) return false;
        iconStripOld_ = SelectObject(iconDc_, iconStrip_);
    }
    auto slot = std::find(icons_.begin(), icons_.end(), key);
    if (slot == icons_.end()) {
        if (icons_.size() >= static_cast<std::size_t>(kStripSlots)) icons_.clear();
        const int y = static_cast<int>(icons_.size()) * cy;
        if (!ImageList_DrawEx(images_, key.image, iconDc_, 0, y, cx, cy, key.background,
                              key.foreground, key.style))
            return false;
        icons_.push_back(key);
        slot = icons_.end() - 1;
    }
    const int y = static_cast<int>(slot - icons_.begin()) * cy;
    return BitBlt(target, at.x, at.y, cx, cy, iconDc_, 0, y, SRCCOPY) != FALSE;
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

    // The label's colours as the list view sets them for a row (prepaint_setup).
    COLORREF back = draw.clrTextBk, text = draw.clrText;
    if (selected && listFocused_) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (selected && showSelectionAlways_) {
        back = GetSysColor(COLOR_3DFACE);
        text = GetSysColor(COLOR_BTNTEXT);
    }
    if (back == CLR_DEFAULT) back = GetSysColor(COLOR_WINDOW);
    if (text == CLR_DEFAULT) text = GetSysColor(COLOR_WINDOWTEXT);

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
    if (back != CLR_NONE) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, back);
    } else {
        SetBkMode(dc, TRANSPARENT);
    }
    SetTextColor(dc, text);
    if (draw.clrTextBk != CLR_NONE)
        ExtTextOutW(dc, label.left, label.top, ETO_OPAQUE, &label, nullptr, 0, nullptr);
    if (row.iImage >= 0) {
        IconKey key{};
        key.image = row.iImage;
        key.style =
            ((selected || (row.state & LVIS_CUT)) && listFocused_ ? ILD_SELECTED : ILD_NORMAL) |
            (row.state & LVIS_OVERLAYMASK);
        key.foreground = (row.state & LVIS_CUT) ? RGB(255, 255, 255) : CLR_DEFAULT;
        key.background = listBackground_;
        key.highlight = GetSysColor(COLOR_HIGHLIGHT);
        const POINT at{box.left + (itemWidth - iconSize_.cx) / 2, box.top + kIconTopPadding};
        if (!CopyIcon(dc, at, key)) return false;
    }
    DrawTextW(dc, row.pszText, -1, &label, kLabelFlags);
    ++drawn;
    return true;
}

}  // namespace bw
