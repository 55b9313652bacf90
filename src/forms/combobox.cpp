#include "forms/combobox.h"

#include <algorithm>

#include "forms/definition.h"

namespace bw {

TPTCombobox::TPTCombobox(TWinControl& parent, const ControlDef& def)
    : TWinControl(parent, def), Items(*this, true), dropDownCount_(def.dropDownCount) {
    if (def.color == clDefault) SetColor(clWindow);
    SetTabStop(def.tabStop.value_or(true));
    DWORD style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    // CBS_SORT compares without regard to case.
    if (def.sorted) style |= CBS_SORT;
    CreateHandle(L"COMBOBOX", style);
    for (const wchar_t* item : def.items) Items.Add(item);
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetText(def.caption ? def.caption : L"");
    // The drop-down list is sized for its entries as it opens (CBN_DROPDOWN): sizing it
    // now as well would move the list's own window once more for nothing.
    RECT r;
    GetWindowRect(Handle(), &r);
    bounds_.bottom = bounds_.top + (r.bottom - r.top);
    UpdateTooltip();
}

int TPTCombobox::ItemIndex() const {
    return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TPTCombobox::SetItemIndex(int index) { SendMessageW(Handle(), CB_SETCURSEL, index, 0); }

std::wstring TPTCombobox::Text() const {
    std::wstring text(GetWindowTextLengthW(Handle()) + 1, L'\0');
    text.resize(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size())));
    return text;
}

void TPTCombobox::SetText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

void TPTCombobox::SelectAll() { SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

bool TPTCombobox::DroppedDown() const {
    return SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

HWND TPTCombobox::EditHandle() const {
    COMBOBOXINFO info{sizeof info};
    return GetComboBoxInfo(Handle(), &info) ? info.hwndItem : nullptr;
}

void TPTCombobox::FocusByKeyboard() {
    SetFocus();
    SelectAll();
}

std::vector<HWND> TPTCombobox::HintWindows() const { return {Handle(), EditHandle()}; }

void TPTCombobox::SetBounds(int left, int top, int width, int height) {
    // The window's height is the closed box plus its drop-down list; the box itself
    // takes the height its font gives it.
    bounds_ = {left, top, left + width, top + height};
    if (!Handle()) return;
    // The window rectangle of a drop-down box is the closed box only.
    RECT r;
    GetWindowRect(Handle(), &r);
    int closed = r.bottom - r.top;
    int items = std::max(1, std::min(dropDownCount_, Items.Count()));
    int itemHeight = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
    MoveWindow(Handle(), left, top, width, closed + items * itemHeight + 2, TRUE);
    GetWindowRect(Handle(), &r);
    bounds_.bottom = top + (r.bottom - r.top);
}

void TPTCombobox::ShowSelectedText() {
    // The edit field only takes the entry's text after the notifications; the handlers
    // must already see it there.
    int index = ItemIndex();
    if (index < 0) return;
    std::wstring text = Items[index];
    if (Text() == text) return;
    SetText(text);
    if (ItemIndex() != index) SetItemIndex(index);
}

void TPTCombobox::FitDropDown() { SetBounds(Left(), Top(), Width(), Height()); }

bool TPTCombobox::Command(WORD code) {
    switch (code) {
        case CBN_DROPDOWN:
            FitDropDown();
            return true;
        case CBN_EDITCHANGE:
            Change();
            return true;
        case CBN_SELCHANGE:
            ShowSelectedText();
            Change();
            return true;
        case CBN_SELENDOK:
            // Wine reports a mouse choice before the box shows the entry: show it first.
            ShowSelectedText();
            if (OnSelEndOk) OnSelEndOk(this);
            return true;
    }
    return false;
}

HBRUSH TPTCombobox::CtlColor(HDC dc) { return OwnColors(dc); }

}  // namespace bw
