#include "shelllist/drop_target.h"

#include <commctrl.h>

#include <memory>

#include "core/errors.h"
#include "shelllist/auto_scroll.h"
#include "shelllist/data_object_com.h"
#include "shelllist/drag_source.h"
#include "shelllist/drop_target_choice.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_list.h"

namespace bw {

namespace {

constexpr int kNoRow = -2;        // no site chosen yet
constexpr int kFolderSpace = -1;  // the shown folder's own space

class ListDropTarget : public ComObject<IDropTarget> {
public:
    explicit ListDropTarget(TPTShellList& list) : list_(list) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                        DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        Guarded([&] {
            Forget();
            if (!(list_.Options() & ptsloOleDrop) || !data) return;
            // The sites are found among the rows shown after a name being edited is
            // committed, not among the names the rows had.
            list_.EndEditing();
            data_ = ComPtr<IDataObject>::Share(data);
            allowed_ = allowed;
            scroll_.Reset();
            *effect = Follow(keys, at);
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        *effect = DROPEFFECT_NONE;
        Guarded([&] {
            if (!data_) return;
            scroll_.Track(list_.ListViewHandle(), POINT{at.x, at.y});
            *effect = Follow(keys, at);
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DragLeave() override {
        Guarded([&] { Forget(); });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                   DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        Guarded([&] {
            if (!data_ || !data) {
                *effect = DROPEFFECT_NONE;
                return;
            }
            // The keys of a drop hold no buttons any more; the site was found with them.
            if (Follow(keys | lastButtons_, at) == DROPEFFECT_NONE) {
                *effect = DROPEFFECT_NONE;
                return;
            }
            *effect = allowed_;
            auto site = std::move(site_);
            Forget();
            site->Drop(data, keys, at, effect);
        });
        Guarded([&] { Forget(); });
        return S_OK;
    }

private:
    // Finds the site under the point, entering it when it changed, and asks it the effect.
    DWORD Follow(DWORD keys, POINTL at) {
        lastButtons_ = keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
        const int row = RowAt(at);
        // A refresh in between gives the row numbers to other items: the site is found again.
        if (generation_ != list_.RowsGeneration()) {
            Leave();
            generation_ = list_.RowsGeneration();
        }
        if (row != row_) {
            Leave();
            row_ = row;
            site_ = SiteFor(row);
            if (!site_ && row != kFolderSpace) {
                row_ = kFolderSpace;
                site_ = SiteFor(kFolderSpace);
            }
            if (site_) {
                DWORD effect = allowed_;
                site_->Enter(data_.Get(), keys, at, &effect);
                return Refused(keys) ? DROPEFFECT_NONE : effect;
            }
        }
        if (!site_) return DROPEFFECT_NONE;
        DWORD effect = allowed_;
        site_->Over(keys, at, &effect);
        return Refused(keys) ? DROPEFFECT_NONE : effect;
    }

    // The list's own items on its own space with the left button: nothing to do there.
    // With the Recycle Bin shown its items are never dropped back on it.
    bool Refused(DWORD keys) const {
        if (!list_.Dragging() || row_ != kFolderSpace) return false;
        if (IsRecycleBin(list_.ShownIdList().Get())) return true;
        return !(keys & MK_RBUTTON);
    }

    // The row under a screen point, or the folder's space; a dragged item is no target
    // for itself.
    int RowAt(POINTL at) const {
        HWND view = list_.ListViewHandle();
        LVHITTESTINFO hit{};
        hit.pt = POINT{at.x, at.y};
        ScreenToClient(view, &hit.pt);
        const int row =
            static_cast<int>(SendMessageW(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (row < 0 || !(hit.flags & LVHT_ONITEM)) return kFolderSpace;
        if (list_.Dragging() && (ListView_GetItemState(view, row, LVIS_SELECTED) & LVIS_SELECTED))
            return kFolderSpace;
        return row;
    }

    std::unique_ptr<DropSite> SiteFor(int row) const {
        HWND owner = list_.OwnerWindow();
        if (row == kFolderSpace)
            return DropSiteForFolder(owner, list_.ShownFolder(), list_.ShownIdList().Get());
        PCUITEMID_CHILD id = list_.ItemId(row);
        if (!id) return nullptr;
        const auto item = IdListAppend(list_.ShownIdList().Get(), id);
        std::vector<ChildIdList> one;
        one.push_back(ChildIdList::Clone(id));
        auto target = list_.CommandTarget(std::move(one));
        if (!target.folder || target.items.empty()) return nullptr;
        return DropSiteForItem(owner, target.folder.Get(), target.items.front().Get(), item.Get());
    }

    void Leave() {
        if (site_) site_->Leave();
        site_.reset();
        row_ = kNoRow;
    }

    void Forget() {
        Leave();
        data_.Reset();
        lastButtons_ = 0;
    }

    TPTShellList& list_;
    ComPtr<IDataObject> data_;
    DWORD allowed_ = DROPEFFECT_NONE;
    DWORD lastButtons_ = 0;
    int row_ = kNoRow;
    unsigned generation_ = 0;
    std::unique_ptr<DropSite> site_;
    ListAutoScroll scroll_;
};

}  // namespace

ComPtr<IDropTarget> MakeListDropTarget(TPTShellList& list) {
    return ComPtr<IDropTarget>::Adopt(new ListDropTarget(list));
}

void InstallDragDrop(TPTShellList& list) {
    HWND view = list.ListViewHandle();
    if (!view) return;
    list.OnBeginDrag = [](TPTShellList* dragged, bool rightButton) {
        DragSelection(*dragged, rightButton);
    };
    auto target = MakeListDropTarget(list);
    RegisterDragDrop(view, target.Get());  // OLE keeps its own reference
    list.AddMessageHook([view](UINT message, WPARAM, LPARAM, LRESULT&) {
        // The list view goes right after its container: the registration goes first.
        if (message == WM_DESTROY) RevokeDragDrop(view);
        return false;
    });
}

}  // namespace bw
