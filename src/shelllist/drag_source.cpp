#include "shelllist/drag_source.h"

#include "shelllist/data_object.h"
#include "shelllist/data_object_com.h"
#include "shelllist/shell_list.h"

namespace bw {

namespace {

constexpr DWORD kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

class DropSource : public ComObject<IDropSource> {
public:
    explicit DropSource(DWORD button) : button_(button) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
        if (escapePressed || (keys & kAnyButton & ~button_)) return DRAGDROP_S_CANCEL;
        if (!(keys & button_)) return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    DWORD button_;
};

}  // namespace

DWORD AllowedDropEffects(IShellFolder* folder, const std::vector<ChildIdList>& items) {
    if (!folder || items.empty()) return DROPEFFECT_NONE;
    std::vector<PCUITEMID_CHILD> children;
    for (const auto& item : items) children.push_back(item.Get());
    SFGAOF attributes = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK;
    if (FAILED(folder->GetAttributesOf(static_cast<UINT>(children.size()), children.data(),
                                       &attributes)))
        return DROPEFFECT_NONE;
    DWORD effects = DROPEFFECT_NONE;
    if (attributes & SFGAO_CANCOPY) effects |= DROPEFFECT_COPY;
    if (attributes & SFGAO_CANMOVE) effects |= DROPEFFECT_MOVE;
    if (attributes & SFGAO_CANLINK) effects |= DROPEFFECT_LINK;
    return effects;
}

ComPtr<IDropSource> MakeDropSource(DWORD button) {
    return ComPtr<IDropSource>::Adopt(new DropSource(button));
}

void DragSelection(TPTShellList& list, bool rightButton) {
    if (!(list.Options() & ptsloOleDrag)) return;
    auto items = list.SelectedItems();
    if (items.empty()) return;
    auto target = list.CommandTarget(std::move(items));
    const DWORD allowed = AllowedDropEffects(target.folder.Get(), target.items);
    if (allowed == DROPEFFECT_NONE) return;
    auto data = MakeDragData(list.OwnerWindow(), target.folder.Get(), target.items);
    auto source = MakeDropSource(rightButton ? MK_RBUTTON : MK_LBUTTON);

    list.BeginDrag();
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(data.Get(), source.Get(), allowed, &effect);
    list.EndDrag();
    // The list ignored its folder's change notifications during the drag, and a drop that
    // moved the items out, or into one of its folders, changed what it shows.
    if (result == DRAGDROP_S_DROP) list.Refresh();
}

}  // namespace bw
