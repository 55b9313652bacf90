#include "shelllist/list_keys.h"

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <utility>
#include <vector>

#include "shelllist/context_menu.h"
#include "shelllist/key_strings.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_list.h"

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

// At the focused item when it is selected, else at the first selected one.
void ShowContextMenuByKey(TPTShellList& list) {
    if (!(list.Options() & ptsloContextMenus) || !list.OnContextMenu) return;
    const auto selected = list.SelectedIndices();
    if (selected.empty()) return;
    list.OnContextMenu(
        &list, ContextMenuPoint(list.ListViewHandle(), list.FocusedIndex(), selected), true);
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

void RunListKey(TPTShellList& list, ListKey key) {
    switch (key) {
        case ListKey::None:
            return;
        case ListKey::SelectAll:
            list.SelectAll();
            return;
        case ListKey::Delete:
            list.InvokeVerbOnSelection(u"delete");
            return;
        case ListKey::Copy:
            list.InvokeVerbOnSelection(u"copy");
            return;
        case ListKey::Cut:
            list.InvokeVerbOnSelection(u"cut");
            return;
        case ListKey::Paste:
            // Copies: the paste's dialogs run messages, in which the list can refill.
            if (list.ShownFolder())
                PasteIntoFolder(list.OwnerWindow(), AbsoluteIdList(list.ShownIdList()).Get(),
                                std::wstring(list.ShownPath()));
            return;
        case ListKey::Refresh:
            list.Refill();
            return;
        case ListKey::Rename:
            if (const int row = list.FocusedIndex(); row >= 0 && !list.ReadOnly())
                ListView_EditLabel(list.ListViewHandle(), row);
            return;
        case ListKey::GoUp:
            list.GoUp(1);
            return;
        case ListKey::Open:
            list.OpenSelection();
            return;
        case ListKey::ContextMenu:
            ShowContextMenuByKey(list);
            return;
    }
}

}  // namespace bw
