#include "windows/shell_list_control.h"

#include "forms/types.h"

ShellListControl::ShellListControl(bw::TWinControl& parent, const bw::ControlDef& def,
                                   const std::function<void(bw::TPTShellList&)>& configure)
    : TWinControl(parent, def), list_(std::make_unique<bw::TPTShellList>()) {
    SetTabStop(def.tabStop.value_or(true));
    if (configure) configure(*list_);
    if (Cursor() != bw::crDefault) list_->SetCursor(bw::LoadCursorOf(Cursor()));
    list_->OnDblClick = [this](bw::TPTShellList*) { DblClick(); };
    list_->OnMouseMove = [this](bw::TPTShellList*, unsigned keys, int x, int y) {
        if (OnMouseMove) OnMouseMove(this, bw::ShiftStateFromMouse(keys), x, y);
    };
    list_->Create(parent.Handle(), Left(), Top(), Width(), Height());
    // Not subclassed: the list answers its own mouse, cursor and focus messages and raises
    // the double-click (after selecting the clicked item) and mouse-move events itself,
    // which must reach the form's handlers exactly once.
    AttachHandle(list_->Handle(), false);
    auto font = reinterpret_cast<WPARAM>(Font().Handle());
    SendMessageW(list_->Handle(), WM_SETFONT, font, FALSE);
    SendMessageW(list_->ListViewHandle(), WM_SETFONT, font, FALSE);
}

ShellListControl::~ShellListControl() {
    // The list owns its window: let go of it before the list destroys it.
    DetachHandle();
    list_.reset();
}
