#include "forms/status_bar.h"

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>

#include "forms/definition.h"

namespace bw {

TStatusBar::TStatusBar(TWinControl& parent, const ControlDef& def) : TWinControl(parent, def) {
    SetTabStop(def.tabStop.value_or(false));
    // We place it ourselves (it is aligned like any control), and no size grip.
    CreateHandle(STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER);
    int edge = -1;
    SendMessageW(Handle(), SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&edge));
    SetSimpleText(def.caption ? def.caption : L"");
}

void TStatusBar::SetSimpleText(std::wstring text) {
    text_ = std::move(text);
    // A leading tab centres a part's text; the part has the default sunken border.
    std::wstring shown = L"\t" + text_;
    SendMessageW(Handle(), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(shown.c_str()));
}

void TStatusBar::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    int edge = -1;
    SendMessageW(Handle(), SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&edge));
}

}  // namespace bw
