#pragma once
// TPTShellList: one folder of the shell namespace in a ListView, in four styles, with the
// shell's commands, renaming in place and change watching. It knows nothing of the window
// it sits in beyond its HWND and that window's top-level ancestor, which owns the shell's
// dialogs.
//
// Operations called by the window's handlers raise bw::Error (shown by the application)
// or bw::Abort (silent) to their caller. Everything the list does on its own (keys, the
// timer, notifications) runs inside its window procedure under bw::Guarded.
#include <windows.h>

#include <shlobj.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/folder_ref.h"
#include "shelllist/holding_folder.h"
#include "shelllist/id_list.h"

namespace bw {

class TPTShellList;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

enum TPTShellListOption : unsigned {
    ptsloAutoFill = 1u << 0,
    ptsloNonFilesystemAncestors = 1u << 1,
    ptsloDefaultKeyHandling = 1u << 2,
    ptsloContextMenus = 1u << 3,
    ptsloDynamicRefresh = 1u << 4,
    ptsloOleDrag = 1u << 5,
    ptsloOleDrop = 1u << 6,
};
using TPTShellListOptions = unsigned;

// The folder the list shows: a special folder held as its CSIDL number, or an absolute
// item-identifier list (the empty list is the Desktop, where the list starts).
class TPTShellLocator {
public:
    explicit TPTShellLocator(TPTShellList& list);

    // Shows the special folder, refilled. Setting the special folder already set does
    // nothing at all; a folder the shell does not know here shows the Desktop.
    void SetSpecialFolder(int csidl);
    // Shows the folder the Desktop parses the path as (at most 260 characters used), or
    // the Desktop when it does not parse. The folder already shown changes nothing, unless
    // it was set as a special folder.
    void SetPath(std::u16string_view path);
    // The shown folder's file-system path, or empty; at the Desktop the user's desktop
    // directory.
    std::u16string GetPath() const;

    bool IsSpecialFolder() const { return csidl_.has_value(); }
    std::optional<int> SpecialFolder() const { return csidl_; }
    // Where the folder is in the namespace now.
    const AbsoluteIdList& IdList() const { return idList_; }

private:
    friend class TPTShellList;
    void Resolve();
    void ShowIdList(AbsoluteIdList list);

    TPTShellList& list_;
    std::optional<int> csidl_;
    AbsoluteIdList idList_;
};

class TPTShellList {
public:
    TPTShellList();
    ~TPTShellList();
    TPTShellList(const TPTShellList&) = delete;
    TPTShellList& operator=(const TPTShellList&) = delete;

    // Makes the list's window, a child of `parent`. The list fills itself when the window
    // is first shown.
    void Create(HWND parent, int x, int y, int width, int height);
    HWND Handle() const { return window_; }
    HWND ListViewHandle() const;

    TPTShellLocator Folder;

    // Settings.
    TPTShellListOptions Options() const { return options_; }
    void SetOptions(TPTShellListOptions options);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    bool Gridlines() const { return gridlines_; }
    void SetGridlines(bool on);
    bool IconAutoArrange() const { return autoArrange_; }  // IconOptions.AutoArrange
    void SetIconAutoArrange(bool on);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool on);
    // The cursor over the list (the system's when none is set).
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }

    // The number of items listed now; 0 while the list has no window.
    int ItemCount() const;
    // Splits the text at ";" into masks. A non-empty text refills at once; an empty one
    // removes the filter without refilling.
    void SetFileFilter(std::u16string_view filter);
    const std::u16string& FileFilter() const { return filter_; }
    void SetViewStyle(TViewStyle style);
    TViewStyle ViewStyle() const { return viewStyle_; }
    // Shows the folder `levels` up; nothing at the Desktop.
    void GoUp(int levels);
    // A new folder in the shown directory ("New Folder", "New Folder (2)", ...), its name
    // then opened for editing with `startRename`.
    void CreateNewFolder(bool startRename);
    void OpenSelection();
    void SelectAll();
    void InvokeVerbOnSelection(std::u16string_view verb);
    // A full refill (F5) and a partial refresh (what change watching runs). Both wait for
    // a name being edited or a drag from the list to end.
    void Refill();
    void Refresh();

    std::function<void(TPTShellList*)> OnDblClick;
    // shift: the MK_ key and button flags of the mouse message; x, y in Handle()'s client.
    std::function<void(TPTShellList*, unsigned shift, int x, int y)> OnMouseMove;

    // ---- For the parts built on top (context menu, drag and drop) --------------------
    // The shown folder as bound by the last refill (null when that failed), its
    // identifier list and its file-system path (empty when it has none).
    IShellFolder* ShownFolder() const { return folder_.Get(); }
    const AbsoluteIdList& ShownIdList() const;
    const std::wstring& ShownPath() const;
    // The top-level window that owns the shell's dialogs.
    HWND OwnerWindow() const;
    int FocusedIndex() const;
    std::vector<int> SelectedIndices() const;
    // The item at a position: its display name (fetched now if not yet shown) and its id
    // (null outside the list; valid until the list changes).
    std::u16string ItemName(int index) const;
    PCUITEMID_CHILD ItemId(int index) const;
    std::vector<ChildIdList> SelectedItems() const;
    // Changes whenever the rows are replaced, remapped or reordered: a row number, like an
    // item's id, is only good while this stays the same.
    unsigned RowsGeneration() const;
    // The folder to run shell commands on these items through, and their ids there.
    HoldingFolder CommandTarget(std::vector<ChildIdList> items) const;
    // The same for one verb: under Wine a "delete" at the Desktop takes only the files of
    // the desktop directory (Wine's Desktop answers it with success and deletes nothing as
    // soon as one of its own items is among them), and may take none.
    HoldingFolder CommandTarget(std::vector<ChildIdList> items, std::wstring_view verb) const;
    // While a drag from this list runs, notifications are ignored and refills wait; the
    // refill asked for meanwhile runs when it ends.
    void BeginDrag();
    void EndDrag();
    bool Dragging() const { return dragging_; }
    // Whether a name is being edited in place, and ending that edit the way the ListView
    // ends it when its edit box loses the focus: the typed name goes to the shell. Every
    // change of folder, filter or view, and a drop, ends the edit first, so that the list
    // always shows the folder its locator names.
    bool Editing() const;
    void EndEditing();
    // Makes the next change notification be ignored (the list's own changes).
    void IgnoreNextNotification() { ignoreNext_ = true; }
    // A change in the shown folder, as the watcher's message tells it: the partial refresh
    // runs after a pause (shorter while the list has the focus), so that a burst of changes
    // costs one. Ignored while a drag from the list runs, and once after
    // IgnoreNextNotification.
    void NoticeChange();
    // Whether a refresh is waiting for its pause to end.
    bool RefreshPending() const;
    // Asked for the context menu: by the Apps key or Shift+F10 (byKeyboard, at the
    // focused or first selected item) or a right-click (at the mouse), in screen points.
    std::function<void(TPTShellList*, POINT screen, bool byKeyboard)> OnContextMenu;
    // A drag started in the list with the left or right button.
    std::function<void(TPTShellList*, bool rightButton)> OnBeginDrag;
    // Hooks on the messages of the list's window, seen before the list's own handling;
    // returning true consumes the message. The host's own hook sees them first, then the
    // added ones, the newest first, each while it is in the list.
    using MessageHookFn = std::function<bool(UINT message, WPARAM, LPARAM, LRESULT& result)>;
    MessageHookFn MessageHook;
    using HookId = unsigned;
    HookId AddMessageHook(MessageHookFn hook);
    void RemoveMessageHook(HookId id);

private:
    friend class TPTShellLocator;
    struct Impl;

    void FolderChanged();
    void Fill();
    void FinishEdit();

    // The window side. The procedures route each message (shell_list_window.cpp) to the
    // handlers below (shell_list_events.cpp), the rows' answers or the key table.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ListViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
    bool RouteWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool Hooked(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool RouteListViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT ListNotified(NMHDR* header);
    bool KeyPressed(WPARAM vk);
    void ChangeNoticed(WPARAM generation);
    void RefreshTimerFired();
    void AutoFillAsked();
    void WindowDestroying();
    void SortByColumn(int column);
    bool BeginLabelEdit(int row);
    // `name` as typed; null when the edit was cancelled.
    void EndLabelEdit(int row, const wchar_t* name);

    TPTShellListOptions options_ = ptsloAutoFill | ptsloNonFilesystemAncestors |
                                   ptsloDefaultKeyHandling | ptsloContextMenus |
                                   ptsloDynamicRefresh | ptsloOleDrag | ptsloOleDrop;
    bool multiSelect_ = true;
    bool readOnly_ = false;
    bool gridlines_ = true;
    bool autoArrange_ = true;
    bool columnClick_ = true;
    HCURSOR cursor_ = nullptr;
    std::u16string filter_;
    TViewStyle viewStyle_ = vsIcon;

    HWND window_ = nullptr;
    ComPtr<IShellFolder> folder_;
    bool dragging_ = false;
    bool ignoreNext_ = false;
    // Shared, so that a hook removed while messages are being hooked lives until its call ends.
    std::vector<std::pair<HookId, std::shared_ptr<const MessageHookFn>>> hooks_;
    HookId lastHook_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bw
