// What the list does on its own, as its window's messages arrive: a change noticed and the
// refresh timer, the first fill, a click on a column header, and editing a name in place.
#include <windows.h>

#include <commctrl.h>

#include "core/errors.h"
#include "shelllist/shell_list_impl.h"
#include "shelllist/shell_rename.h"
#include "shelllist/shell_text.h"

namespace bw {

void TPTShellList::ChangeNoticed(WPARAM generation) {
    // A message posted before the watcher moved on to another folder tells of that one.
    if (generation == impl_->watcher.Generation()) NoticeChange();
}

bool TPTShellList::RefreshPending() const { return impl_->refreshTimerRunning; }

void TPTShellList::NoticeChange() {
    Impl& s = *impl_;
    if (!window_ || dragging_) return;
    if (ignoreNext_) {
        ignoreNext_ = false;
        return;
    }
    HWND focus = GetFocus();
    HWND lv = s.adapter.Handle();
    const bool focused = focus && (focus == lv || IsChild(lv, focus));
    SetTimer(window_, kRefreshTimer, focused ? 400 : 2000, nullptr);
    s.refreshTimerRunning = true;
}

void TPTShellList::RefreshTimerFired() {
    KillTimer(window_, kRefreshTimer);
    impl_->refreshTimerRunning = false;
    Refresh();
}

void TPTShellList::AutoFillAsked() {
    const Impl& s = *impl_;
    if (!s.fillAttempted && s.items.empty() && (options_ & ptsloAutoFill)) Fill();
}

void TPTShellList::WindowDestroying() {
    impl_->watcher.Stop();
    KillTimer(window_, kRefreshTimer);
    impl_->refreshTimerRunning = false;
}

void TPTShellList::SortByColumn(int column) {
    Impl& s = *impl_;
    if (!folder_ || column < 0 || column >= static_cast<int>(s.look.Columns().size())) return;
    // The same column again only reverses an order the list already has; another column
    // starts from scratch.
    const bool sameColumn = column == s.sortColumn;
    if (sameColumn) {
        s.sortDescending = !s.sortDescending;
    } else {
        s.sortColumn = column;
        s.sortDescending = false;
    }
    ++s.generation;
    const auto order = s.Sort(folder_.Get(), !sameColumn);
    s.adapter.ReorderRows(order);
}

bool TPTShellList::BeginLabelEdit(int row) {
    Impl& s = *impl_;
    if (readOnly_ || !folder_ || row < 0 || static_cast<std::size_t>(row) >= s.items.size())
        return false;
    ShellItem& item = s.items[static_cast<std::size_t>(row)];
    constexpr SFGAOF kRenamable = SFGAO_CANRENAME | SFGAO_FILESYSTEM;
    if ((item.attributes & kRenamable) != kRenamable) return false;
    s.editing = true;
    const std::wstring editName =
        DisplayNameOf(folder_.Get(), item.id, SHGDN_INFOLDER | SHGDN_FOREDITING);
    if (HWND edit = ListView_GetEditControl(s.adapter.Handle()); edit && !editName.empty()) {
        SetWindowTextW(edit, editName.c_str());
        SendMessageW(edit, EM_SETSEL, 0, -1);
    }
    return true;
}

void TPTShellList::EndLabelEdit(int row, const wchar_t* name) {
    Impl& s = *impl_;
    // Whatever happens, the edit is over and what waited for it runs.
    struct Finish {
        TPTShellList& list;
        ~Finish() {
            Guarded([&] { list.FinishEdit(); });
        }
    } finish{*this};
    if (!name || !folder_ || row < 0 || static_cast<std::size_t>(row) >= s.items.size()) return;
    std::vector<ChildIdList> one;
    one.push_back(ChildIdList::Clone(s.items[static_cast<std::size_t>(row)].id));
    const ComPtr<IShellFolder> shown = folder_;
    const unsigned generation = s.generation;
    RenameResult result =
        RenameShownItem(OwnerWindow(), shown.Get(), CommandTarget(std::move(one)), name);
    if (!result.renamed) return;
    // The shell's boxes run messages: rows replaced meanwhile hold the item no more, and the
    // refresh after the edit finds it under its new name.
    if (s.generation != generation) {
        s.pending = Impl::Pending::Partial;
        return;
    }
    ignoreNext_ = true;
    if (!result.idInShown) {
        s.pending = Impl::Pending::Partial;
        return;
    }
    ShellItem& item = s.items[static_cast<std::size_t>(row)];
    item.id = s.renamedIds.Add(result.idInShown.Get());
    item.keyHash = KeyHashOf(ItemKey(folder_.Get(), item));
    item.nameRank = ShellItem::kNoRank;
    item.ForgetLook();
    s.adapter.RedrawRow(row);
}

}  // namespace bw
