#pragma once
// The shell's context menus for items, commands carried out by verb or by default, and
// pasting into a folder.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"

namespace bw {

// The commands of a shell menu are numbered from here up to kLastCommand.
inline constexpr UINT kFirstCommand = 50;
inline constexpr UINT kLastCommand = 0x7FFF;

// Verbs compare without regard to case; an empty verb equals none.
bool SameVerb(std::wstring_view a, std::wstring_view b);

// A shell context menu for some items of one folder, built explorer-style (CMF_EXPLORE
// plus `extraFlags`). Raises bw::Error with the system's text when the shell cannot make it.
class ShellMenu {
public:
    ShellMenu(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
              UINT extraFlags = 0);
    // The background menu of a folder itself (CreateViewObject).
    ShellMenu(HWND owner, IShellFolder* folder, UINT extraFlags);
    ~ShellMenu();
    ShellMenu(const ShellMenu&) = delete;
    ShellMenu& operator=(const ShellMenu&) = delete;

    HMENU Menu() const { return menu_; }
    IContextMenu* Handler() const { return handler_.Get(); }
    // The top-level command whose verb equals `verb` without regard to case.
    std::optional<UINT> FindVerb(std::wstring_view verb) const;
    // The verb of a command id (empty when it has none).
    std::wstring VerbOf(UINT id) const;
    std::optional<UINT> DefaultCommand() const;
    // Carries out a command id with `owner` as the owner window and a normal show state.
    HRESULT Invoke(UINT id, const POINT* at = nullptr) const;

private:
    void Fill(UINT flags);
    HWND owner_;
    ComPtr<IContextMenu> handler_;
    HMENU menu_ = nullptr;
};

// The verb's command on the items; false when their menu has no such command. A failure
// of the command raises (see InvokeVerb in shell_commands.cpp); a declined confirmation
// does not.
bool InvokeVerb(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                std::wstring_view verb);
// The default command on the items; false when their menu has none.
bool InvokeDefault(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items);
// A command picked by its offset from the first command id.
void InvokeOffset(HWND owner, IShellFolder* folder, const std::vector<ChildIdList>& items,
                  UINT offset);

// "paste" on the folder itself, from its own menu as its parent folder gives it (the
// Desktop's own background menu for the Desktop). Raises bw::Error when that fails.
void PasteIntoFolder(HWND owner, PCIDLIST_ABSOLUTE folder, const std::wstring& directory);

}  // namespace bw
