#include "forms/edit.h"

#include "forms/definition.h"

namespace bw {

TEdit::TEdit(TWinControl& parent, const ControlDef& def) : TWinControl(parent, def) {
    if (def.color == clDefault) SetColor(clWindow);
    SetTabStop(def.tabStop.value_or(true));
    CreateHandle(L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

std::wstring TEdit::Text() const {
    std::wstring text(GetWindowTextLengthW(Handle()) + 1, L'\0');
    text.resize(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size())));
    return text;
}

void TEdit::SetText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

void TEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void TEdit::FocusByKeyboard() {
    SetFocus();
    SelectAll();
}

bool TEdit::Command(WORD code) {
    if (code != EN_CHANGE) return false;
    Change();
    return true;
}

HBRUSH TEdit::CtlColor(HDC dc) { return OwnColors(dc); }

}  // namespace bw
