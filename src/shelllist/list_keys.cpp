#include "shelllist/list_keys.h"

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "shelllist/key_strings.h"

namespace bw {

namespace {

struct ResourceRow {
    ShortCut shortCut;
    ListKey key;
};

// The rows as the resources spell them; nothing when the program carries none of them.
const std::optional<std::vector<ResourceRow>>& ResourceRows() {
    static const std::optional<std::vector<ResourceRow>> rows =
        []() -> std::optional<std::vector<ResourceRow>> {
        const std::pair<UINT, ListKey> ids[] = {
            {IDS_KEY_SELECT_ALL, ListKey::SelectAll},
            {IDS_KEY_DELETE, ListKey::Delete},
            {IDS_KEY_COPY, ListKey::Copy},
            {IDS_KEY_CUT, ListKey::Cut},
            {IDS_KEY_PASTE, ListKey::Paste},
            {IDS_KEY_REFRESH, ListKey::Refresh},
            {IDS_KEY_RENAME, ListKey::Rename},
        };
        std::vector<ResourceRow> found;
        for (const auto& [id, key] : ids) {
            wchar_t text[64] = {};
            const int length = LoadStringW(GetModuleHandleW(nullptr), id, text, 64);
            if (length <= 0) continue;
            const std::u16string_view view(reinterpret_cast<const char16_t*>(text),
                                           static_cast<std::size_t>(length));
            if (auto shortCut = ParseShortCut(view)) found.push_back({*shortCut, key});
        }
        if (found.empty()) return std::nullopt;
        return found;
    }();
    return rows;
}

}  // namespace

ListKey ResolveListKey(int vk, bool ctrl, bool shift, bool alt) {
    const auto& rows = ResourceRows();
    if (!rows) return MatchListKey(vk, ctrl, shift, alt);
    const ShortCut pressed{vk, ctrl, shift, alt};
    for (const auto& row : *rows)
        if (row.shortCut == pressed) return row.key;
    // Backspace, Enter and the context-menu keys have no resource text.
    const ListKey fixed = MatchListKey(vk, ctrl, shift, alt);
    if (fixed == ListKey::GoUp || fixed == ListKey::Open || fixed == ListKey::ContextMenu)
        return fixed;
    return ListKey::None;
}

}  // namespace bw
