#pragma once
// TPopupMenu and TMenuItem: a pop-up menu made from its item table. The chosen item's
// OnClick runs after the menu has closed.
#include <windows.h>

#include <string>
#include <vector>

#include "forms/control.h"

namespace bw {

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(std::wstring caption) : caption_(std::move(caption)) {}
    const std::wstring& Caption() const { return caption_; }
    bool IsSeparator() const { return caption_ == L"-"; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void Click();

    TNotifyEvent OnClick;

private:
    std::wstring caption_;
    bool enabled_ = true;
};

class TPopupMenu : public TComponent {
public:
    TPopupMenu(TForm& form, const ControlDef& def);
    ~TPopupMenu() override;

    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    // Shows the menu with its top-left corner at the screen point, waits until it closes
    // and then runs the chosen item's handler (inside bw::Guarded). Returns that item, or
    // nullptr when none was chosen.
    TMenuItem* Popup(int x, int y);
    TForm& Form() const { return form_; }

private:
    TForm& form_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace bw
