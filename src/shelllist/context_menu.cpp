#include "shelllist/context_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "shelllist/shell_list.h"
#include "shelllist/shell_text.h"
#include "winbase/wine.h"

namespace bw {

ContextMenuSession::ContextMenuSession(HWND owner, ComPtr<IShellFolder> folder,
                                       std::vector<ChildIdList> items, TargetSource sendTo)
    : owner_(owner),
      folder_(std::move(folder)),
      items_(std::move(items)),
      shell_(owner, folder_.Get(), items_),
      sendTo_(std::move(sendTo)) {
    ComPtr<IContextMenu> handler = ComPtr<IContextMenu>::Share(shell_.Handler());
    menu3_ = handler.As<IContextMenu3>();
    if (!menu3_) menu2_ = handler.As<IContextMenu2>();
}

const std::vector<SendToTarget>& ContextMenuSession::Targets() {
    if (!targets_) targets_ = &sendTo_();
    return *targets_;
}

bool ContextMenuSession::IsOwnSubmenu(HMENU menu) const {
    return std::find(ownSubmenus_.begin(), ownSubmenus_.end(), menu) != ownSubmenus_.end();
}

bool ContextMenuSession::Forward(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (menu3_) {
        LRESULT answer = 0;
        if (FAILED(menu3_->HandleMenuMsg2(message, wParam, lParam, &answer))) return false;
        result = answer;
        return true;
    }
    if (menu2_ && message != WM_MENUCHAR) {
        if (FAILED(menu2_->HandleMenuMsg(message, wParam, lParam))) return false;
        result = message == WM_INITMENUPOPUP ? 0 : TRUE;
        return true;
    }
    return false;
}

bool ContextMenuSession::HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT& result) {
    switch (message) {
        case WM_INITMENUPOPUP: {
            auto popup = reinterpret_cast<HMENU>(wParam);
            result = 0;
            // Once ours, the shell must not fill it again.
            if (IsOwnSubmenu(popup)) return true;
            const bool isSubmenu = popup != shell_.Menu();
            const bool placeholder = isSubmenu && HoldsOneGreyedItem(popup);
            const int before = GetMenuItemCount(popup);
            Forward(message, wParam, lParam, result);
            if (placeholder || (isSubmenu && before == 0 && GetMenuItemCount(popup) > 0)) {
                FillSendToMenu(popup, Targets());
                ownSubmenus_.push_back(popup);
            }
            return true;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (!item || item->CtlType != ODT_MENU) return false;
            if (targets_ && IsSendToCommand(item->itemID, targets_->size())) {
                MeasureSendToItem(*item);
                result = TRUE;
                return true;
            }
            return Forward(message, wParam, lParam, result);
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (!item || item->CtlType != ODT_MENU) return false;
            if (targets_ && IsSendToCommand(item->itemID, targets_->size())) {
                DrawSendToItem(*item);
                result = TRUE;
                return true;
            }
            return Forward(message, wParam, lParam, result);
        }
        case WM_MENUCHAR:
            return Forward(message, wParam, lParam, result);
    }
    return false;
}

void ContextMenuSession::Run(UINT command) {
    if (targets_ && IsSendToCommand(command, targets_->size())) {
        SendItemsTo(owner_, (*targets_)[command - kFirstSendToCommand], folder_.Get(), items_);
        return;
    }
    if (command >= kFirstCommand && command <= kLastCommand) shell_.Invoke(command);
}

POINT ContextMenuPoint(HWND listView, int focused, const std::vector<int>& selected) {
    int row = focused;
    if (row < 0 || std::find(selected.begin(), selected.end(), row) == selected.end())
        row = selected.empty() ? -1 : selected.front();
    RECT icon{};
    icon.left = LVIR_ICON;
    POINT centre{};
    if (row >= 0 && SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(&icon)))
        centre = POINT{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    ClientToScreen(listView, &centre);
    return centre;
}

namespace {

// The menu's messages go to its session while the menu is up, and only then.
class MenuForwarding {
public:
    MenuForwarding(TPTShellList& list, ContextMenuSession& session)
        : list_(list),
          hook_(list.AddMessageHook(
              [&session](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                  return session.HandleMenuMessage(message, wParam, lParam, result);
              })) {}
    ~MenuForwarding() { list_.RemoveMessageHook(hook_); }
    MenuForwarding(const MenuForwarding&) = delete;
    MenuForwarding& operator=(const MenuForwarding&) = delete;

private:
    TPTShellList& list_;
    TPTShellList::HookId hook_;
};

// A right-click on an item not yet selected makes it the selection.
void SelectClickedItem(HWND listView, POINT screen) {
    LVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(listView, &hit.pt);
    const int row =
        static_cast<int>(SendMessageW(listView, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0 || !(hit.flags & LVHT_ONITEM)) return;
    if (ListView_GetItemState(listView, row, LVIS_SELECTED) & LVIS_SELECTED) return;
    ListView_SetItemState(listView, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(listView, row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

// Under Wine the menu's default command (Open) starts nothing for files, and its Cut,
// Create Link and a Delete that takes in the Desktop's own items do nothing: these run
// as the list's own opening and commands run them, with their bridges. True when run.
bool RunAsListCommand(TPTShellList& list, const ShellMenu& menu, UINT chosen) {
    if (chosen < kFirstCommand || chosen > kLastCommand) return false;
    const std::wstring verb = menu.VerbOf(chosen);
    if (chosen == menu.DefaultCommand() || SameVerb(verb, L"open")) {
        list.OpenSelection();
        return true;
    }
    for (const wchar_t* bridged : {L"cut", L"link", L"delete"}) {
        if (!SameVerb(verb, bridged)) continue;
        list.InvokeVerbOnSelection(ToU16(verb));
        return true;
    }
    return false;
}

void ShowContextMenu(TPTShellList& list, POINT screen, bool byKeyboard) {
    if (!(list.Options() & ptsloContextMenus)) return;
    HWND view = list.ListViewHandle();
    if (!byKeyboard) SelectClickedItem(view, screen);
    const auto selected = list.SelectedIndices();
    if (selected.empty()) return;
    const POINT at = ContextMenuPoint(view, list.FocusedIndex(), selected);
    auto target = list.CommandTarget(list.SelectedItems());
    ContextMenuSession session(list.OwnerWindow(), target.folder, std::move(target.items));

    UINT chosen = 0;
    {
        MenuForwarding forwarding(list, session);
        chosen = static_cast<UINT>(TrackPopupMenuEx(
            session.Menu(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
            at.y, list.Handle(), nullptr));
    }
    if (!chosen) return;
    if (RunningOnWine() && RunAsListCommand(list, session.Shell(), chosen)) return;
    session.Run(chosen);
}

}  // namespace

void InstallContextMenus(TPTShellList& list) {
    list.OnContextMenu = [](TPTShellList* shown, POINT screen, bool byKeyboard) {
        ShowContextMenu(*shown, screen, byKeyboard);
    };
}

}  // namespace bw
