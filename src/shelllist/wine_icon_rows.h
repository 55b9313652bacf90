#pragma once
// Under Wine, the large-icon rows drawn by the program as Wine's list view draws them.
//
// For each row of a paint Wine's list view measures the label again (DrawText with
// DT_CALCRECT on a new window DC) and has the image list compose the icon, which makes two
// DCs and maps two DIB sections for every icon: a screen of large icons took 10 to 15 ms.
// Here each label's measure is kept by its text and each composed icon in a strip of the
// paint's own format, so a row costs a copy of its icon, the label's fill and its text.
// The rows are drawn with the list view's own steps and values (its colours, flags and
// padding); the focused row, a list with an open edit box and anything else this does not
// know are left to the list view.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <unordered_map>

#include "shelllist/composed_icons.h"
#include "shelllist/row_colours.h"
#include "shelllist/row_text.h"

namespace bw {

class WineIconRows {
public:
    WineIconRows() = default;
    ~WineIconRows();
    WineIconRows(const WineIconRows&) = delete;
    WineIconRows& operator=(const WineIconRows&) = delete;

    // At a paint's CDDS_PREPAINT: whether this paint's rows are to be offered
    // (CDRF_NOTIFYITEMDRAW).
    bool Begin(HWND list, HDC dc);
    // At a row's CDDS_ITEMPREPAINT, with the row's text, icon and state as the list view
    // was given them: true when the row was drawn here (CDRF_SKIPDEFAULT).
    bool Draw(const NMLVCUSTOMDRAW& draw, const LVITEMW& row);

private:
    struct LabelSize {
        int width, height;  // of the DT_CALCRECT rectangle
    };

    LabelSize MeasureLabel(const wchar_t* text, int itemWidth, int itemHeight);
    void ForgetLabels();

    // Set by Begin for the paint under way.
    SIZE iconSize_{};
    ListLook look_;

    // The labels' measures, for one font and row size.
    HDC measureDc_ = nullptr;
    HFONT font_ = nullptr;
    int textHeight_ = 0;  // the font's tmHeight
    SIZE labelsFor_{};    // the row size the measures hold for
    std::unordered_map<std::wstring, LabelSize> labels_;

    ComposedIcons icons_;
    TextExtents extents_;
};

// Tests compare the rows drawn here with the list view's own drawing: the switch, and how
// many rows were drawn here so far.
void SetWineIconRowsEnabled(bool on);
long WineIconRowsDrawn();

}  // namespace bw
