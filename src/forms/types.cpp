#include "forms/types.h"

namespace bw {

COLORREF ColorToRGB(TColor color) {
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return color & 0x00FFFFFF;
}

HCURSOR LoadCursorOf(TCursor cursor) {
    const wchar_t* id = nullptr;
    switch (cursor) {
        case crDefault:
            return nullptr;
        case crArrow:
            id = IDC_ARROW;
            break;
        case crHandPoint:
            id = IDC_HAND;
            break;
        case crIBeam:
            id = IDC_IBEAM;
            break;
        case crHourGlass:
            id = IDC_WAIT;
            break;
        case crCross:
            id = IDC_CROSS;
            break;
        case crNo:
            id = IDC_NO;
            break;
    }
    return LoadCursorW(nullptr, id);
}

TShiftState ShiftStateFromMouse(WPARAM keys) {
    TShiftState state = 0;
    if (keys & MK_SHIFT) state |= ssShift;
    if (keys & MK_CONTROL) state |= ssCtrl;
    if (keys & MK_LBUTTON) state |= ssLeft;
    if (keys & MK_RBUTTON) state |= ssRight;
    if (keys & MK_MBUTTON) state |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) state |= ssAlt;
    return state;
}

}  // namespace bw
