// TPTShellList's operations: the folder state, filling, partial refresh and the commands
// the window's handlers call.
#include "shelllist/shell_list.h"

#include <shlwapi.h>

#include <algorithm>
#include <functional>

#include "core/errors.h"
#include "core/new_folder.h"
#include "shelllist/buffered_paint.h"
#include "shelllist/file_filter_set.h"
#include "shelllist/own_column_sort.h"
#include "shelllist/recycle_bin_bridge.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_list_impl.h"
#include "shelllist/shell_text.h"
#include "shelllist/shortcut_target.h"
#include "shelllist/wine_verbs.h"
#include "winbase/file_paths.h"
#include "winbase/wine.h"

namespace bw {

namespace {

// A listing this long takes several times the room of the paint's bitmap.
constexpr std::size_t kLargeListing = 10000;

class WaitCursor {
public:
    WaitCursor() : old_(::SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(old_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR old_;
};

// No "drive not ready" boxes from the system while a folder is read.
class QuietDriveErrors {
public:
    QuietDriveErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS)) {
        SetErrorMode(old_ | SEM_FAILCRITICALERRORS);
    }
    ~QuietDriveErrors() { SetErrorMode(old_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT old_;
};

bool EndsWithLnk(const std::wstring& path) {
    return path.size() >= 4 && _wcsicmp(path.c_str() + path.size() - 4, L".lnk") == 0;
}

// The ListView's edit box while it is open. Wine's ListView destroys the box when the view
// style changes under it and still hands out its handle, with no LVN_ENDLABELEDIT sent.
HWND EditBoxOf(HWND view) {
    HWND edit = view ? ListView_GetEditControl(view) : nullptr;
    return edit && IsWindow(edit) && GetParent(edit) == view ? edit : nullptr;
}

// The folder's items that pass the filter text (its masks searched in `directory`).
Enumeration ReadFolder(IShellFolder* folder, HWND owner, const std::wstring& directory,
                       std::u16string_view filterText, bool nonFileSystem, bool nameOrder,
                       bool withKeys = true, const std::function<void(std::size_t)>& counted = {}) {
    QuietDriveErrors quiet;
    const FilterSet filter(directory, filterText);
    // The paint's bitmap (the list's size) is kept from one paint to the next, but not
    // beside a large listing, whose room it would add to the peak of memory.
    auto walked = [](std::size_t count) {
        if (count >= kLargeListing) ReleasePaintBuffer();
    };
    return EnumerateFolder(folder, owner, filter, nonFileSystem, nameOrder, withKeys, counted,
                           walked);
}

}  // namespace

bool TPTShellList::Impl::SortsByOwnColumn() const {
    const ColumnSpec& column = look.Columns()[static_cast<std::size_t>(sortColumn)];
    const bool ownDetail = column.kind == ColumnSpec::Size || column.kind == ColumnSpec::Type ||
                           column.kind == ColumnSpec::Modified;
    return ownDetail && RunningOnWine();
}

bool TPTShellList::Impl::SortUsesNameOrder() const {
    return SortsByOwnColumn() ||
           look.Columns()[static_cast<std::size_t>(sortColumn)].shellColumn == 0;
}

std::vector<std::size_t> TPTShellList::Impl::Sort(IShellFolder* folder, bool fresh,
                                                  const KeyBlock* keys) {
    if (SortsByOwnColumn())
        return SortByOwnColumn(items, folder, look, sortColumn, sortDescending, keys);
    const ColumnSpec& column = look.Columns()[static_cast<std::size_t>(sortColumn)];
    return SortItems(items, folder, column.shellColumn, sortDescending, fresh, keys);
}

// ---- TPTShellLocator ---------------------------------------------------------------

TPTShellLocator::TPTShellLocator(TPTShellList& list) : list_(list), idList_(DesktopIdList()) {}

void TPTShellLocator::SetSpecialFolder(int csidl) {
    if (csidl_ && *csidl_ == csidl) return;
    csidl_ = csidl;
    Resolve();
    list_.FolderChanged();
}

void TPTShellLocator::SetPath(std::u16string_view path) {
    auto parsed =
        ParseShellPath(ToWide(path.substr(0, std::min<std::size_t>(path.size(), MAX_PATH))));
    AbsoluteIdList target = parsed ? std::move(*parsed) : DesktopIdList();
    if (!csidl_ && SameIdList(target.Get(), idList_.Get())) return;
    ShowIdList(std::move(target));
}

std::u16string TPTShellLocator::GetPath() const { return ToU16(FileSystemPath(idList_.Get())); }

void TPTShellLocator::Resolve() {
    if (!csidl_) return;
    auto found = SpecialFolderIdList(*csidl_);
    idList_ = found ? std::move(*found) : DesktopIdList();
}

void TPTShellLocator::ShowIdList(AbsoluteIdList list) {
    csidl_.reset();
    idList_ = std::move(list);
    list_.FolderChanged();
}

// ---- TPTShellList ------------------------------------------------------------------

TPTShellList::TPTShellList() : Folder(*this), impl_(std::make_unique<Impl>()) {}

TPTShellList::~TPTShellList() {
    impl_->watcher.Stop();
    if (window_) DestroyWindow(window_);
}

HWND TPTShellList::ListViewHandle() const { return impl_->adapter.Handle(); }

const AbsoluteIdList& TPTShellList::ShownIdList() const { return impl_->shownId; }

const std::wstring& TPTShellList::ShownPath() const { return impl_->shownPath; }

HWND TPTShellList::OwnerWindow() const { return window_ ? GetAncestor(window_, GA_ROOT) : nullptr; }

int TPTShellList::ItemCount() const { return window_ ? static_cast<int>(impl_->items.size()) : 0; }

void TPTShellList::FolderChanged() {
    if (window_ && (options_ & ptsloAutoFill)) Fill();
}

void TPTShellList::Refill() {
    if (!window_) return;
    Impl& s = *impl_;
    if (Editing()) {
        if (s.pending == Impl::Pending::None) s.pending = Impl::Pending::Partial;
        return;
    }
    Fill();
}

// After this returns the list shows the folder the locator names (or nothing, when it
// cannot be bound): the handlers and the list's own guards go by what is shown.
void TPTShellList::Fill() {
    if (!window_) return;
    Impl& s = *impl_;
    s.fillAttempted = true;
    // A refill under an open edit box would leave the edit ending on another folder's rows:
    // the edit ends first, the typed name committed. What waited for it is part of this
    // refill.
    if (s.editing) {
        s.pending = Impl::Pending::None;
        EndEditing();
    }
    Folder.Resolve();
    // During a drag from the list, a refill of the same folder waits for the drop (the
    // rows stay the ones being dragged); a new folder is shown at once.
    if (dragging_ && SameIdList(Folder.IdList().Get(), s.shownId.Get()) && folder_) {
        s.pending = Impl::Pending::Full;
        return;
    }
    ++s.generation;
    WaitCursor wait;
    KillTimer(window_, kRefreshTimer);
    s.refreshTimerRunning = false;
    s.watcher.Stop();
    ignoreNext_ = false;  // a new watch: no notification of ours is on its way
    s.items.clear();
    s.ids.Clear();
    s.renamedIds.Clear();
    s.adapter.Clear();
    folder_.Reset();
    s.shownPath.clear();

    s.shownId = Folder.IdList();
    folder_ = BindFolder(s.shownId.Get());
    s.shownPath = FileSystemPath(s.shownId.Get());
    s.adapter.KeepUserWidths(s.look);
    s.look.SetFolder(folder_, !s.shownPath.empty(), s.adapter.Handle());
    s.adapter.SetColumns(s.look.Columns());
    if (s.sortColumn >= static_cast<int>(s.look.Columns().size())) {
        s.sortColumn = 0;
        s.sortDescending = false;
    }

    bool rowsSet = false;
    auto setRows = [&](std::size_t count) {
        s.adapter.SetRows(static_cast<int>(count));
        rowsSet = true;
    };
    // Large icons are counted and arranged while the names are still being read: until
    // the items arrive the list has nothing to show for its rows, and nothing is painted
    // before this call returns. The other views measure their rows by their names.
    std::function<void(std::size_t)> early;
    if (s.adapter.View() == LVS_ICON) early = setRows;
    Enumeration found;
    try {
        found = ReadFolder(folder_.Get(), OwnerWindow(), s.shownPath, filter_,
                           (options_ & ptsloNonFilesystemAncestors) != 0, s.SortUsesNameOrder(),
                           true, early);
    } catch (...) {
        if (rowsSet) s.adapter.Clear();
        throw;
    }
    s.items = std::move(found.items);
    s.ids = std::move(found.ids);
    if (FAILED(found.endError)) {
        if (!rowsSet) setRows(s.items.size());
        ThrowSystemError(found.endError);
    }
    s.Sort(folder_.Get(), true, &found.keys);
    if (!rowsSet) setRows(s.items.size());
    if (!s.items.empty()) s.adapter.FocusRow(0, false);
    if (options_ & ptsloDynamicRefresh) s.watcher.Watch(s.shownPath, window_, kMsgFolderChanged);
}

void TPTShellList::Refresh() {
    if (!window_ || !folder_) return;
    Impl& s = *impl_;
    if (Editing() || dragging_) {
        if (s.pending == Impl::Pending::None) s.pending = Impl::Pending::Partial;
        return;
    }
    ++s.generation;
    KillTimer(window_, kRefreshTimer);
    s.refreshTimerRunning = false;
    Enumeration found = ReadFolder(folder_.Get(), OwnerWindow(), s.shownPath, filter_,
                                   (options_ & ptsloNonFilesystemAncestors) != 0, false, false);
    if (FAILED(found.endError)) ThrowSystemError(found.endError);
    const auto oldToNew = MergeRefresh(s.items, s.ids, std::move(found), folder_.Get());
    s.renamedIds.Clear();  // every item took the identifier just listed
    // A row shows what it showed when it holds the same item, whose name and icon were
    // kept (they are forgotten when its attributes change).
    auto sameLook = [&](int row) {
        const auto at = static_cast<std::size_t>(row);
        if (at >= oldToNew.size() || at >= s.items.size() || oldToNew[at] != at) return false;
        const ShellItem& item = s.items[at];
        return item.KnownDisplayName() && item.icon >= 0;
    };
    s.adapter.RemapRows(static_cast<int>(s.items.size()), oldToNew, sameLook);
}

void TPTShellList::SetOptions(TPTShellListOptions options) {
    options_ = options;
    if (window_ && !(options_ & ptsloDynamicRefresh)) impl_->watcher.Stop();
}

void TPTShellList::SetMultiSelect(bool on) {
    multiSelect_ = on;
    if (window_) impl_->adapter.SetStyleBit(LVS_SINGLESEL, !on);
}

void TPTShellList::SetReadOnly(bool on) {
    readOnly_ = on;
    if (window_) impl_->adapter.SetStyleBit(LVS_EDITLABELS, !on);
}

void TPTShellList::SetGridlines(bool on) {
    gridlines_ = on;
    if (window_) impl_->adapter.SetGridlines(on);
}

void TPTShellList::SetIconAutoArrange(bool on) {
    autoArrange_ = on;
    if (window_) impl_->adapter.SetStyleBit(LVS_AUTOARRANGE, on);
}

void TPTShellList::SetColumnClick(bool on) {
    columnClick_ = on;
    if (window_) impl_->adapter.SetStyleBit(LVS_NOSORTHEADER, !on);
}

void TPTShellList::SetFileFilter(std::u16string_view filter) {
    filter_ = filter;
    if (!filter_.empty() && window_ && (options_ & ptsloAutoFill)) Fill();
}

void TPTShellList::SetViewStyle(TViewStyle style) {
    if (style == viewStyle_) return;
    // The change takes the rows away for a moment, and Wine's ListView then drops an open
    // edit box without LVN_ENDLABELEDIT: the edit ends first, its name committed.
    if (window_) EndEditing();
    viewStyle_ = style;
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    if (window_) impl_->adapter.SetView(kViews[style]);
}

void TPTShellList::GoUp(int levels) {
    // Up from the folder shown, which is the locator's once any edit has ended.
    if (window_) EndEditing();
    if (levels < 1 || Folder.IdList().IsEmpty()) return;
    Folder.ShowIdList(IdListParent(Folder.IdList().Get(), levels));
}

void TPTShellList::CreateNewFolder(bool startRename) {
    if (!window_) return;
    EndEditing();
    Impl& s = *impl_;
    std::wstring directory = s.shownPath;
    if (directory.empty()) {
        wchar_t current[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, current);
        directory = current;
    }

    std::wstring created, tried;
    DWORD error = ERROR_ALREADY_EXISTS;
    for (int attempt = 1; attempt <= kNewFolderAttempts; ++attempt) {
        tried = ToWide(NewFolderName(attempt));
        if (CreateDirectoryW(JoinPath(directory, tried).c_str(), nullptr)) {
            created = tried;
            break;
        }
        error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) break;
    }
    if (created.empty()) {
        if (error == ERROR_ALREADY_EXISTS) tried = ToWide(NewFolderName(1));
        const std::wstring text = ToWide(
            NewFolderWarningText(ToU16(SystemText(HRESULT_FROM_WIN32(error))), ToU16(tried)));
        MessageBoxW(OwnerWindow(), text.c_str(), ToWide(kNewFolderWarningTitle).c_str(),
                    MB_ICONWARNING | MB_OK);
        return;
    }

    // Only a folder made in the watched directory causes a notification of our own; a mark
    // left standing would swallow the next change somebody else makes.
    if (!s.shownPath.empty()) ignoreNext_ = true;
    Refresh();
    if (!startRename || s.shownPath.empty()) return;
    // The new folder is found by its file name: asking every item for its display name
    // would cost a third of a millisecond per item under Wine.
    for (std::size_t row = s.items.size(); row-- > 0;) {
        ShellItem& item = s.items[row];
        if (!item.IsFolder() || item.keyHash != KeyHashOf(created)) continue;
        if (ItemKey(folder_.Get(), item) != created) continue;
        if (s.look.DisplayName(item) != created) continue;
        HWND list = s.adapter.Handle();
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        s.adapter.FocusRow(static_cast<int>(row), true);
        ListView_EnsureVisible(list, static_cast<int>(row), FALSE);
        SetFocus(list);
        ListView_EditLabel(list, static_cast<int>(row));
        break;
    }
}

void TPTShellList::OpenSelection() {
    if (!window_ || !folder_) return;
    // The selection is read with the names on show: an edit still open is committed first
    // (a folder being renamed is opened under its new name).
    EndEditing();
    Impl& s = *impl_;
    if (s.refreshTimerRunning) Refresh();
    const auto rows = s.adapter.SelectedRows();
    if (rows.empty()) return;
    WaitCursor wait;
    if (rows.size() > 1) {
        auto target = CommandTarget(SelectedItems());
        InvokeDefault(OwnerWindow(), target.folder.Get(), target.items);
        return;
    }
    // Copies of the item and of the folder it is listed in: resolving a shortcut can run a
    // message loop (the shell's search dialog), in which a refresh or a refill replaces the
    // rows and their identifier lists.
    const ShellItem& item = s.items[static_cast<std::size_t>(rows.front())];
    if (item.IsFolder()) {
        Folder.ShowIdList(IdListAppend(s.shownId.Get(), item.id));
        return;
    }
    std::vector<ChildIdList> one;
    one.push_back(ChildIdList::Clone(item.id));
    auto target = CommandTarget(std::move(one));
    const std::wstring path = DisplayNameOf(folder_.Get(), item.id, SHGDN_FORPARSING);
    if (EndsWithLnk(path)) {
        if (auto directory = ShortcutDirectory(OwnerWindow(), path)) {
            Folder.ShowIdList(std::move(*directory));
            return;
        }
    }
    InvokeDefault(OwnerWindow(), target.folder.Get(), target.items);
}

void TPTShellList::SelectAll() {
    if (window_) impl_->adapter.SelectAll();
}

void TPTShellList::InvokeVerbOnSelection(std::u16string_view verb) {
    if (!window_ || !folder_) return;
    EndEditing();  // the command goes to the items under the names they have now
    auto items = SelectedItems();
    if (items.empty()) return;
    const std::wstring shellVerb = ToWide(verb);
    auto target = CommandTarget(std::move(items), shellVerb);
    // Nothing the verb can take (a delete of the Desktop's own items under Wine): told so.
    if (target.items.empty()) ThrowSystemError(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    if (RunningOnWine() &&
        RunWineVerb(OwnerWindow(), target.folder.Get(), target.items, shellVerb, ShownPath()))
        return;
    if (InvokeVerb(OwnerWindow(), target.folder.Get(), target.items, shellVerb)) return;
    // Wine's bin items have no "delete" (no verbs at all): there they are erased through the
    // shell's file operation on their trash entries; a failure raises.
    if (RunningOnWine() && SameVerb(shellVerb, L"delete") && IsRecycleBin(impl_->shownId.Get())) {
        std::vector<PCUITEMID_CHILD> children;
        for (const auto& item : target.items) children.push_back(item.Get());
        shell::EraseWineBinItems(OwnerWindow(), target.folder.Get(), children);
    }
}

unsigned TPTShellList::RowsGeneration() const { return impl_->generation; }

int TPTShellList::FocusedIndex() const { return window_ ? impl_->adapter.FocusedRow() : -1; }

std::vector<int> TPTShellList::SelectedIndices() const {
    return window_ ? impl_->adapter.SelectedRows() : std::vector<int>{};
}

std::u16string TPTShellList::ItemName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= impl_->items.size()) return {};
    return ToU16(impl_->look.DisplayName(impl_->items[static_cast<std::size_t>(index)]));
}

PCUITEMID_CHILD TPTShellList::ItemId(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= impl_->items.size()) return nullptr;
    return impl_->items[static_cast<std::size_t>(index)].id;
}

std::vector<ChildIdList> TPTShellList::SelectedItems() const {
    std::vector<ChildIdList> items;
    for (int row : SelectedIndices())
        if (static_cast<std::size_t>(row) < impl_->items.size())
            items.push_back(ChildIdList::Clone(impl_->items[static_cast<std::size_t>(row)].id));
    return items;
}

HoldingFolder TPTShellList::CommandTarget(std::vector<ChildIdList> items) const {
    return FindHoldingFolder(folder_.Get(), impl_->shownId.Get(), std::move(items));
}

HoldingFolder TPTShellList::CommandTarget(std::vector<ChildIdList> items,
                                          std::wstring_view verb) const {
    if (RunningOnWine() && SameVerb(verb, L"delete"))
        return FindDeletableItems(folder_.Get(), impl_->shownId.Get(), std::move(items));
    return CommandTarget(std::move(items));
}

void TPTShellList::BeginDrag() { dragging_ = true; }

void TPTShellList::EndDrag() {
    dragging_ = false;
    Impl& s = *impl_;
    if (s.pending == Impl::Pending::None) return;
    s.pending = Impl::Pending::None;
    Fill();
}

bool TPTShellList::Editing() const {
    return window_ && impl_->editing && EditBoxOf(impl_->adapter.Handle());
}

void TPTShellList::EndEditing() {
    Impl& s = *impl_;
    if (!s.editing) return;
    HWND view = s.adapter.Handle();
    if (HWND edit = EditBoxOf(view)) {
        // The ListView commits the typed name when its edit box loses the focus; where the
        // box has lost it already, Enter in the box commits it the same way.
        if (GetFocus() == edit) SetFocus(view);
        if (s.editing && EditBoxOf(view) == edit) SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    }
    // A box that went without LVN_ENDLABELEDIT ends the edit all the same.
    if (s.editing) FinishEdit();
}

void TPTShellList::FinishEdit() {
    Impl& s = *impl_;
    s.editing = false;
    if (s.pending == Impl::Pending::None) return;
    s.pending = Impl::Pending::None;
    Refresh();
}

}  // namespace bw
