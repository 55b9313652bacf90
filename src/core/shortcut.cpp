#include "core/shortcut.h"

namespace bw {
namespace {

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

bool TakePrefix(std::u16string_view& text, std::u16string_view prefix) {
    if (text.size() < prefix.size() || !SameIgnoringCase(text.substr(0, prefix.size()), prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

struct KeyName {
    std::u16string_view name;
    int vk;
};
constexpr KeyName kKeyNames[] = {
    {u"BkSp", 0x08}, {u"Tab", 0x09},   {u"Enter", 0x0D}, {u"Esc", 0x1B},  {u"Space", 0x20},
    {u"PgUp", 0x21}, {u"PgDn", 0x22},  {u"End", 0x23},   {u"Home", 0x24}, {u"Left", 0x25},
    {u"Up", 0x26},   {u"Right", 0x27}, {u"Down", 0x28},  {u"Ins", 0x2D},  {u"Del", 0x2E},
};

std::optional<int> KeyCode(std::u16string_view name) {
    if (name.size() == 1) {
        const char16_t c = AsciiUpper(name[0]);
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return c;
        return std::nullopt;
    }
    for (const KeyName& key : kKeyNames)
        if (SameIgnoringCase(name, key.name)) return key.vk;
    // "F1" to "F12", without leading zeros.
    if (AsciiUpper(name[0]) == u'F' && name.size() <= 3 && name[1] != u'0') {
        int number = 0;
        for (char16_t c : name.substr(1)) {
            if (c < u'0' || c > u'9') return std::nullopt;
            number = number * 10 + (c - u'0');
        }
        if (number >= 1 && number <= 12) return kVkF1 + number - 1;
    }
    return std::nullopt;
}

struct TableRow {
    std::u16string_view text;
    ListKey key;
};
// These are the texts the list's resource strings hold for its first seven keys.
constexpr TableRow kKeyTable[] = {
    {u"Ctrl+A", ListKey::SelectAll}, {u"Del", ListKey::Delete},   {u"Ctrl+C", ListKey::Copy},
    {u"Ctrl+X", ListKey::Cut},       {u"Ctrl+V", ListKey::Paste}, {u"F5", ListKey::Refresh},
    {u"F2", ListKey::Rename},
};

}  // namespace

std::optional<ShortCut> ParseShortCut(std::u16string_view text) {
    ShortCut shortCut;
    for (;;) {
        if (TakePrefix(text, u"Ctrl+"))
            shortCut.ctrl = true;
        else if (TakePrefix(text, u"Shift+"))
            shortCut.shift = true;
        else if (TakePrefix(text, u"Alt+"))
            shortCut.alt = true;
        else
            break;
    }
    if (text.empty()) return std::nullopt;
    const auto vk = KeyCode(text);
    if (!vk) return std::nullopt;
    shortCut.vk = *vk;
    return shortCut;
}

ListKey MatchListKey(int vk, bool ctrl, bool shift, bool alt) {
    const ShortCut pressed{vk, ctrl, shift, alt};
    for (const TableRow& row : kKeyTable)
        if (ParseShortCut(row.text) == pressed) return row.key;

    const bool plain = !ctrl && !shift && !alt;
    if (plain && vk == kVkBack) return ListKey::GoUp;
    if (plain && vk == kVkReturn) return ListKey::Open;
    if (plain && vk == kVkApps) return ListKey::ContextMenu;
    if (pressed == ShortCut{kVkF10, false, true, false}) return ListKey::ContextMenu;
    return ListKey::None;
}

}  // namespace bw
