#pragma once
// TListBox: a system list box with the default behaviour (one line selectable, a
// vertical scroll bar when the lines do not fit), its own line height, colours and font.
#include <string>

#include "forms/control.h"

namespace bw {

class TListBox;

// The lines of a list box or combo box, as the VCL's Items.
class TItems {
public:
    TItems(const TWinControl& owner, bool comboBox) : owner_(owner), combo_(comboBox) {}
    int Count() const;
    std::wstring operator[](int index) const;
    int Add(const std::wstring& text);  // the index it got (sorted lists sort it in)
    void Clear();

private:
    const TWinControl& owner_;
    bool combo_;
};

class TListBox : public TWinControl {
public:
    TListBox(TWinControl& parent, const ControlDef& def);

    TItems Items;
    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemHeight() const;

protected:
    bool Command(WORD code) override;
    HBRUSH CtlColor(HDC dc) override;
    void FontChanged() override;

private:
    int itemHeight_ = 0;
};

}  // namespace bw
