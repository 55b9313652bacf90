#pragma once
// TPTCombobox: an editable drop-down box (CBS_DROPDOWN). OnChange fires on every change
// of the edit text by the user and on every change of the selected entry (the text is
// already the entry's then); OnSelEndOk on a choice completed from the list (not on
// typing, not when the list is closed with Esc).
#include <string>

#include "forms/control.h"
#include "forms/list_box.h"

namespace bw {

class TPTCombobox : public TWinControl {
public:
    TPTCombobox(TWinControl& parent, const ControlDef& def);

    TItems Items;
    int ItemIndex() const;  // -1: no entry selected
    void SetItemIndex(int index);
    std::wstring Text() const;
    void SetText(const std::wstring& text);
    void SelectAll();
    int DropDownCount() const { return dropDownCount_; }
    bool DroppedDown() const;
    HWND EditHandle() const;
    void FocusByKeyboard() override;
    void SetBounds(int left, int top, int width, int height) override;

protected:
    bool Command(WORD code) override;
    HBRUSH CtlColor(HDC dc) override;
    std::vector<HWND> HintWindows() const override;

private:
    void FitDropDown();
    void ShowSelectedText();
    int dropDownCount_;
};

}  // namespace bw
