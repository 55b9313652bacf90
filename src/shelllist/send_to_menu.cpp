#include "shelllist/send_to_menu.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

#include "shelllist/data_object.h"
#include "shelllist/drop_target_choice.h"

namespace bw {

namespace {

HIMAGELIST SmallSystemImages() {
    static const HIMAGELIST images = [] {
        SHFILEINFOW info{};
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        return reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    }();
    return images;
}

std::wstring WithoutExtension(const std::wstring& name) {
    const auto dot = name.find_last_of(L'.');
    // A name that is all extension (".profile") keeps it.
    if (dot == std::wstring::npos || dot == 0) return name;
    return name.substr(0, dot);
}

bool ComesBefore(const SendToTarget& a, const SendToTarget& b) {
    const wchar_t* nameA = PathFindFileNameW(a.path.c_str());
    const wchar_t* nameB = PathFindFileNameW(b.path.c_str());
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, nameA, -1, nameB, -1) ==
           CSTR_LESS_THAN;
}

}  // namespace

std::vector<SendToTarget> GatherSendToTargets(const std::wstring& folder) {
    std::vector<SendToTarget> targets;
    if (folder.empty()) return targets;
    std::wstring directory = folder;
    if (directory.back() != L'\\') directory += L'\\';
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return targets;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) continue;
        SendToTarget target;
        target.path = directory + found.cFileName;
        target.name = WithoutExtension(found.cFileName);
        SHFILEINFOW info{};
        if (SHGetFileInfoW(target.path.c_str(), 0, &info, sizeof info,
                           SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
            target.icon = info.iIcon;
        targets.push_back(std::move(target));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(targets.begin(), targets.end(), ComesBefore);
    return targets;
}

const std::vector<SendToTarget>& SendToTargets() {
    static const std::vector<SendToTarget> targets = [] {
        wchar_t folder[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_SENDTO, nullptr, SHGFP_TYPE_CURRENT, folder)))
            return std::vector<SendToTarget>{};
        return GatherSendToTargets(folder);
    }();
    return targets;
}

void FillSendToMenu(HMENU menu, const std::vector<SendToTarget>& targets) {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        MENUITEMINFOW item{sizeof item};
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_DATA;
        item.wID = kFirstSendToCommand + static_cast<UINT>(i);
        item.dwTypeData = const_cast<wchar_t*>(targets[i].name.c_str());
        item.hbmpItem = HBMMENU_CALLBACK;
        item.dwItemData = static_cast<ULONG_PTR>(targets[i].icon);
        InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &item);
    }
}

bool HoldsOneGreyedItem(HMENU menu) {
    if (GetMenuItemCount(menu) != 1) return false;
    const UINT state = GetMenuState(menu, 0, MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED));
}

void MeasureSendToItem(MEASUREITEMSTRUCT& item) {
    int width = GetSystemMetrics(SM_CXSMICON), height = GetSystemMetrics(SM_CYSMICON);
    if (HIMAGELIST images = SmallSystemImages()) ImageList_GetIconSize(images, &width, &height);
    item.itemWidth = static_cast<UINT>(width);
    item.itemHeight = static_cast<UINT>(height);
}

void DrawSendToItem(const DRAWITEMSTRUCT& item) {
    const int icon = static_cast<int>(item.itemData);
    HIMAGELIST images = SmallSystemImages();
    if (icon < 0 || !images) return;
    int width = 0, height = 0;
    ImageList_GetIconSize(images, &width, &height);
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - height) / 2;
    ImageList_Draw(images, icon, item.hDC, item.rcItem.left, top, ILD_TRANSPARENT);
}

bool SendItemsTo(HWND owner, const SendToTarget& target, IShellFolder* folder,
                 const std::vector<ChildIdList>& items) {
    if (!folder || items.empty()) return false;
    auto site = DropSiteForPath(owner, target.path);
    if (!site) return false;
    auto data = MakeDragData(owner, folder, items);
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINTL at{cursor.x, cursor.y};
    DWORD effect = DROPEFFECT_COPY;
    site->Enter(data.Get(), MK_LBUTTON | MK_CONTROL, at, &effect);
    if (!(effect & DROPEFFECT_COPY)) {
        site->Leave();
        return false;
    }
    effect = DROPEFFECT_COPY;
    site->Drop(data.Get(), MK_CONTROL, at, &effect);
    return true;
}

}  // namespace bw
