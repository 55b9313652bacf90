#pragma once
// The list's context menu: the shell's explorer-style menu for the selected items, with
// the list's own Send To submenu, shown at the focused (or first selected) item's icon.
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"
#include "shelllist/send_to_menu.h"
#include "shelllist/shell_commands.h"

namespace bw {

class TPTShellList;

// One showing of the menu for some items of one folder (the folder that really holds
// them). Raises bw::Error with the system's text when the shell cannot build the menu.
class ContextMenuSession {
public:
    using TargetSource = std::function<const std::vector<SendToTarget>&()>;

    ContextMenuSession(HWND owner, ComPtr<IShellFolder> folder, std::vector<ChildIdList> items,
                       TargetSource sendTo = SendToTargets);

    HMENU Menu() const { return shell_.Menu(); }
    const ShellMenu& Shell() const { return shell_; }

    // The menu messages the owner window gets while the menu is up: submenus filled as
    // they open and owner-drawn items go to the shell's handler (IContextMenu3, else
    // IContextMenu2); a submenu the shell fills as it opens, or that holds one greyed
    // item, becomes the list's own Send To. True when the message was handled.
    bool HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Carries out a chosen command: the shell's, with the owner window and a normal show
    // state, or a Send To target's drop.
    void Run(UINT command);

private:
    bool Forward(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool IsOwnSubmenu(HMENU menu) const;
    const std::vector<SendToTarget>& Targets();

    HWND owner_;
    ComPtr<IShellFolder> folder_;
    std::vector<ChildIdList> items_;
    ShellMenu shell_;
    ComPtr<IContextMenu2> menu2_;
    ComPtr<IContextMenu3> menu3_;
    TargetSource sendTo_;
    const std::vector<SendToTarget>* targets_ = nullptr;
    std::vector<HMENU> ownSubmenus_;
};

// Where the menu shows: the centre of the icon of the focused item, or of the first
// selected one when the focused item is not selected. Screen coordinates.
POINT ContextMenuPoint(HWND listView, int focused, const std::vector<int>& selected);

// Shows the menu (with ptsloContextMenus) when the list asks for it: a right-click first
// selects the item under the mouse; with nothing selected there is no menu.
void InstallContextMenus(TPTShellList& list);

}  // namespace bw
