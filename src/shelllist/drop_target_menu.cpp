#include "shelllist/drop_target_menu.h"

namespace bw {

namespace {

struct Choice {
    DWORD effect;
    const wchar_t* text;
};
constexpr Choice kChoices[] = {
    {DROPEFFECT_MOVE, L"&Move Here"},
    {DROPEFFECT_COPY, L"&Copy Here"},
    {DROPEFFECT_LINK, L"Create &Shortcuts Here"},
};
constexpr UINT kCancel = 0xFF;

}  // namespace

DWORD ChooseDropByMenu(HWND owner, POINT at, DWORD offered, DWORD usual) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return DROPEFFECT_NONE;
    for (const Choice& choice : kChoices) {
        if (!(offered & choice.effect)) continue;
        AppendMenuW(menu, MF_STRING, choice.effect, choice.text);
        if (choice.effect == usual) SetMenuDefaultItem(menu, choice.effect, FALSE);
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCancel, L"Cancel");
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                         at.y, owner, nullptr));
    DestroyMenu(menu);
    for (const Choice& choice : kChoices)
        if (chosen == choice.effect) return choice.effect;
    return DROPEFFECT_NONE;
}

}  // namespace bw
