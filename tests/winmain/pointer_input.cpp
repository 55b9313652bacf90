#include "winmain/pointer_input.h"

namespace bwtest {

INPUT PointerMove(POINT screen) {
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return move;
}

void MovePointerTo(POINT screen) {
    INPUT move = PointerMove(screen);
    SendInput(1, &move, sizeof move);
}

}  // namespace bwtest
