#pragma once
// Shortcut texts such as "Ctrl+A" or "Del", and the shell list view's key table.
#include <optional>
#include <string_view>

namespace bw {

// Windows virtual-key codes the key table names.
inline constexpr int kVkBack = 0x08;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkDelete = 0x2E;
inline constexpr int kVkApps = 0x5D;
inline constexpr int kVkF1 = 0x70;
inline constexpr int kVkF10 = 0x79;

struct ShortCut {
    int vk = 0;
    bool ctrl = false, shift = false, alt = false;
    friend bool operator==(const ShortCut&, const ShortCut&) = default;
};

// Reads a shortcut text: any of the prefixes "Ctrl+", "Shift+" and "Alt+" (any order,
// any case), then one key: a letter or digit (its upper-case character is its key code),
// "F1" to "F12", or one of "BkSp", "Tab", "Enter", "Esc", "Space", "PgUp", "PgDn", "End",
// "Home", "Left", "Up", "Right", "Down", "Ins", "Del" (any case). Anything else, a prefix
// without a key included, gives nothing.
std::optional<ShortCut> ParseShortCut(std::u16string_view text);

// What a key pressed in the shell list view does.
enum class ListKey {
    None,
    SelectAll,    // Ctrl+A
    Delete,       // Del
    Copy,         // Ctrl+C
    Cut,          // Ctrl+X
    Paste,        // Ctrl+V
    Refresh,      // F5
    Rename,       // F2
    GoUp,         // Backspace
    Open,         // Enter
    ContextMenu,  // Apps key, Shift+F10
};

// The key table. Every row must match exactly, modifiers included: Shift+Del, Ctrl+Enter
// and Alt+Backspace do nothing. The Apps key also counts only with no modifier held.
ListKey MatchListKey(int vk, bool ctrl, bool shift, bool alt);

}  // namespace bw
