#include "forms/popup_menu.h"

#include "core/errors.h"
#include "forms/definition.h"
#include "forms/form.h"

namespace bw {

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TForm& form, const ControlDef& def) : form_(form) {
    SetName(def.name);
    for (const MenuItemDef& item : def.menuItems) {
        auto made = std::make_unique<TMenuItem>(item.caption ? item.caption : L"");
        made->SetName(item.name);
        items_.push_back(std::move(made));
    }
}

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Popup(int x, int y) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TMenuItem& item = *items_[i];
        UINT id = static_cast<UINT>(i + 1);
        if (item.IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            UINT flags = MF_STRING | (item.Enabled() ? MF_ENABLED : MF_GRAYED);
            AppendMenuW(menu, flags, id, item.Caption().c_str());
        }
    }
    // TPM_RETURNCMD: the handler runs here, once the menu has closed.
    UINT chosen = TrackPopupMenuEx(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_NONOTIFY, x, y,
        form_.Handle(), nullptr);
    DestroyMenu(menu);
    if (chosen == 0 || chosen > items_.size()) return nullptr;
    TMenuItem* item = items_[chosen - 1].get();
    Guarded([&] { item->Click(); });
    return item;
}

}  // namespace bw
