#include "winmain/key_input.h"

#include <algorithm>
#include <iterator>

namespace bwtest {

void PressKey(HWND window, UINT vk, bool ctrl, bool shift, bool alt) {
    // The list reads the modifiers from the keyboard state, so set it for this one key.
    BYTE saved[256], keys[256];
    GetKeyboardState(saved);
    std::copy(std::begin(saved), std::end(saved), keys);
    auto set = [&](int key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_CONTROL, ctrl), set(VK_LCONTROL, ctrl), set(VK_RCONTROL, false);
    set(VK_SHIFT, shift), set(VK_LSHIFT, shift), set(VK_RSHIFT, false);
    set(VK_MENU, alt), set(VK_LMENU, alt), set(VK_RMENU, false);
    SetKeyboardState(keys);
    SetFocus(window);
    const UINT down = (alt || vk == VK_F10) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    SendMessageW(window, down, vk, 1);
    SetKeyboardState(saved);
}

}  // namespace bwtest
