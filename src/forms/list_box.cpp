#include "forms/list_box.h"

#include "forms/definition.h"
#include "forms/form.h"

namespace bw {

int TItems::Count() const {
    return static_cast<int>(
        SendMessageW(owner_.Handle(), combo_ ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

std::wstring TItems::operator[](int index) const {
    LRESULT n = SendMessageW(owner_.Handle(), combo_ ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    if (n < 0) return {};
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    n = SendMessageW(owner_.Handle(), combo_ ? CB_GETLBTEXT : LB_GETTEXT, index,
                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return text;
}

int TItems::Add(const std::wstring& text) {
    return static_cast<int>(SendMessageW(owner_.Handle(), combo_ ? CB_ADDSTRING : LB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(text.c_str())));
}

void TItems::Clear() {
    SendMessageW(owner_.Handle(), combo_ ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
}

TListBox::TListBox(TWinControl& parent, const ControlDef& def)
    : TWinControl(parent, def), Items(*this, false) {
    if (def.color == clDefault) SetColor(clWindow);
    SetTabStop(def.tabStop.value_or(true));
    DWORD style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    if (def.sorted) style |= LBS_SORT;
    CreateHandle(L"LISTBOX", style, WS_EX_CLIENTEDGE);
    itemHeight_ = def.itemHeight > 0 ? Form()->Scale(def.itemHeight) : 0;
    FontChanged();
    for (const wchar_t* item : def.items) Items.Add(item);
}

int TListBox::ItemIndex() const {
    return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int index) { SendMessageW(Handle(), LB_SETCURSEL, index, 0); }

int TListBox::ItemHeight() const {
    return static_cast<int>(SendMessageW(Handle(), LB_GETITEMHEIGHT, 0, 0));
}

void TListBox::FontChanged() {
    TWinControl::FontChanged();
    // A new font resets the line height to the font's; ours comes back on top.
    if (itemHeight_ > 0) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
}

bool TListBox::Command(WORD code) {
    if (code != LBN_SELCHANGE) return false;
    Click();
    return true;
}

HBRUSH TListBox::CtlColor(HDC dc) { return OwnColors(dc); }

}  // namespace bw
