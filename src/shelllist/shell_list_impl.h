#pragma once
// The inside of TPTShellList, shared by its operations (shell_list.cpp), its window
// (shell_list_window.cpp) and its handlers of that window's messages (shell_list_events.cpp).
#include <string>
#include <vector>

#include "shelllist/change_watcher.h"
#include "shelllist/item_look.h"
#include "shelllist/item_model.h"
#include "shelllist/list_adapter.h"
#include "shelllist/shell_list.h"
#include "shelllist/wine_row_paint.h"

namespace bw {

inline constexpr UINT kListViewId = 1;
inline constexpr UINT kMsgFolderChanged = WM_APP + 0x101;  // wParam: watch generation
inline constexpr UINT kMsgAutoFill = WM_APP + 0x102;
inline constexpr UINT_PTR kRefreshTimer = 1;

struct TPTShellList::Impl {
    ListAdapter adapter;
    WNDPROC listViewProc = nullptr;  // the ListView's own procedure, under ours
    ItemLook look;
    std::vector<ShellItem> items;
    // The identifier lists of the items: those of the last listing, and those the items
    // renamed since took.
    IdPool ids, renamedIds;
    ChangeWatcher watcher;
    WineRowPaint rowPaint;

    // The folder as the last refill found it.
    AbsoluteIdList shownId;
    std::wstring shownPath;

    enum class Pending { None, Partial, Full };
    Pending pending = Pending::None;
    unsigned generation = 0;  // see RowsGeneration
    bool editing = false;
    bool refreshTimerRunning = false;
    bool fillAttempted = false;  // the first-show fill is asked for only once
    bool autoFillPosted = false;
    bool swallowChar = false;  // the WM_CHAR of a key the key table consumed

    int sortColumn = 0;  // a position in look.Columns()
    bool sortDescending = false;

    // Orders the items by the sort column; returns the new order (see SortItems). `fresh`
    // when the items are in the folder's listing order, not in an order of the list's own.
    // `keys`: the items' keys in their present order, for a fresh listing.
    std::vector<std::size_t> Sort(IShellFolder* folder, bool fresh, const KeyBlock* keys = nullptr);
    bool SortsByOwnColumn() const;
    // Whether Sort of a fresh listing starts from the cheap order by name.
    bool SortUsesNameOrder() const;
};

}  // namespace bw
