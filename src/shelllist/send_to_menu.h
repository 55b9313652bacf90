#pragma once
// The list's own Send To submenu: every file of the user's SendTo folder, each with its
// small icon and its name without extension; choosing one drops the selection on it as a
// copy.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "shelllist/id_list.h"

namespace bw {

struct SendToTarget {
    std::wstring path;  // the file in the SendTo folder
    std::wstring name;  // what the menu shows: the file name without its extension
    int icon = -1;      // its small icon in the system image list
};

// The files of `folder`, hidden files and directories left out, sorted by name.
std::vector<SendToTarget> GatherSendToTargets(const std::wstring& folder);
// The user's SendTo folder (CSIDL_SENDTO), gathered on first use and kept for the run.
const std::vector<SendToTarget>& SendToTargets();

// The targets' commands, numbered in their order right above the shell's range.
inline constexpr UINT kFirstSendToCommand = 0x8000;
inline bool IsSendToCommand(UINT id, std::size_t count) {
    return id >= kFirstSendToCommand && id - kFirstSendToCommand < count;
}

// Empties the submenu and fills it with the targets (icons drawn by the owner window,
// see MeasureSendToItem and DrawSendToItem).
void FillSendToMenu(HMENU menu, const std::vector<SendToTarget>& targets);
// A submenu the shell fills only when it opens carries one greyed item until then.
bool HoldsOneGreyedItem(HMENU menu);

// WM_MEASUREITEM and WM_DRAWITEM for a target's icon.
void MeasureSendToItem(MEASUREITEMSTRUCT& item);
void DrawSendToItem(const DRAWITEMSTRUCT& item);

// Drops the items of `folder` on the target as a copy, as if dragged there with Ctrl held.
// False when the target takes none.
bool SendItemsTo(HWND owner, const SendToTarget& target, IShellFolder* folder,
                 const std::vector<ChildIdList>& items);

}  // namespace bw
