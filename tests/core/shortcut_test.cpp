#include "core/shortcut.h"

#include <gtest/gtest.h>

namespace {

using bw::ListKey;
using bw::ShortCut;

std::string Show(std::u16string_view text) {
    return ::testing::PrintToString(std::u16string(text));
}

TEST(ParseShortCut, ReadsModifiersAndKeyNamesInAnyCase) {
    struct {
        std::u16string_view text;
        ShortCut parsed;
    } const cases[] = {
        {u"Ctrl+A", {'A', true, false, false}},
        {u"ctrl+a", {'A', true, false, false}},
        {u"Del", {0x2E, false, false, false}},
        {u"DEL", {0x2E, false, false, false}},
        {u"F5", {0x74, false, false, false}},
        {u"F1", {0x70, false, false, false}},
        {u"f12", {0x7B, false, false, false}},
        {u"F", {'F', false, false, false}},
        {u"7", {'7', false, false, false}},
        {u"Shift+Del", {0x2E, false, true, false}},
        {u"Alt+Shift+Ctrl+Z", {'Z', true, true, true}},
        {u"Shift+F10", {0x79, false, true, false}},
        {u"BkSp", {0x08, false, false, false}},
        {u"Tab", {0x09, false, false, false}},
        {u"Enter", {0x0D, false, false, false}},
        {u"Esc", {0x1B, false, false, false}},
        {u"Space", {0x20, false, false, false}},
        {u"PgUp", {0x21, false, false, false}},
        {u"PgDn", {0x22, false, false, false}},
        {u"End", {0x23, false, false, false}},
        {u"Home", {0x24, false, false, false}},
        {u"Left", {0x25, false, false, false}},
        {u"Up", {0x26, false, false, false}},
        {u"Right", {0x27, false, false, false}},
        {u"Down", {0x28, false, false, false}},
        {u"Ins", {0x2D, false, false, false}},
    };
    for (const auto& c : cases) {
        const auto parsed = bw::ParseShortCut(c.text);
        ASSERT_TRUE(parsed) << Show(c.text);
        EXPECT_EQ(*parsed, c.parsed) << Show(c.text);
    }
}

TEST(ParseShortCut, RefusesWhatNamesNoKey) {
    for (std::u16string_view text :
         {u"", u"Ctrl+", u"Ctrl+Shift+", u"F0", u"F13", u"F01", u"F1x", u"Fx", u"Delete", u"Ctrl A",
          u"Ctrl-A", u"+", u"Ctrl+;", u"Win+E", u" Del", u"Del ", u"\u00C4"})
        EXPECT_FALSE(bw::ParseShortCut(text)) << Show(text);
}

TEST(MatchListKey, IsTheKeyTable) {
    struct {
        int vk;
        bool ctrl, shift, alt;
        ListKey key;
    } const cases[] = {
        {'A', true, false, false, ListKey::SelectAll},
        {0x2E, false, false, false, ListKey::Delete},
        {'C', true, false, false, ListKey::Copy},
        {'X', true, false, false, ListKey::Cut},
        {'V', true, false, false, ListKey::Paste},
        {0x74, false, false, false, ListKey::Refresh},
        {0x71, false, false, false, ListKey::Rename},
        {0x08, false, false, false, ListKey::GoUp},
        {0x0D, false, false, false, ListKey::Open},
        {0x5D, false, false, false, ListKey::ContextMenu},
        {0x79, false, true, false, ListKey::ContextMenu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::MatchListKey(c.vk, c.ctrl, c.shift, c.alt), c.key) << "vk " << c.vk;
}

TEST(MatchListKey, NeedsTheModifiersExactly) {
    struct {
        int vk;
        bool ctrl, shift, alt;
    } const unmatched[] = {
        {0x2E, false, true, false},   // Shift+Del
        {0x2E, true, false, false},   // Ctrl+Del
        {'A', false, false, false},   // A alone
        {'A', true, true, false},     // Ctrl+Shift+A
        {'C', true, false, true},     // Ctrl+Alt+C
        {'V', false, true, false},    // Shift+V
        {0x74, true, false, false},   // Ctrl+F5
        {0x71, false, false, true},   // Alt+F2
        {0x08, false, false, true},   // Alt+Backspace
        {0x08, false, true, false},   // Shift+Backspace
        {0x0D, true, false, false},   // Ctrl+Enter
        {0x0D, false, false, true},   // Alt+Enter
        {0x5D, false, true, false},   // Shift+Apps
        {0x79, false, false, false},  // F10
        {0x79, true, true, false},    // Ctrl+Shift+F10
        {'B', true, false, false},    // Ctrl+B
        {0x2D, false, false, false},  // Ins
    };
    for (const auto& c : unmatched)
        EXPECT_EQ(bw::MatchListKey(c.vk, c.ctrl, c.shift, c.alt), ListKey::None)
            << "vk " << c.vk << " ctrl " << c.ctrl << " shift " << c.shift << " alt " << c.alt;
}

}  // namespace
