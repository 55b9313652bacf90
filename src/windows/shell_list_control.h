#pragma once
// A shell list view on a form: the list's own window hosted as a control of the form
// layer, so it takes its place, alignment, font, cursor and tab order from the window
// definition like any other control, and its double-click and mouse-move events reach
// the handlers the form binds to the control.
#include <functional>
#include <memory>

#include "forms/control.h"
#include "forms/definition.h"
#include "shelllist/shell_list.h"

class ShellListControl : public bw::TWinControl {
public:
    // `configure` gives the list its settings before its window is made.
    ShellListControl(bw::TWinControl& parent, const bw::ControlDef& def,
                     const std::function<void(bw::TPTShellList&)>& configure);
    ~ShellListControl() override;

    bw::TPTShellList& List() { return *list_; }

private:
    std::unique_ptr<bw::TPTShellList> list_;
};

// PTShellList1 of the browser window, with its settings (BW32_def.cpp).
std::unique_ptr<bw::TControl> MakeBrowserShellList(bw::TWinControl& parent,
                                                   const bw::ControlDef& def);
