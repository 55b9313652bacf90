#pragma once
// TEdit: a one-line edit box (a system EDIT with a sunken edge).
#include <string>

#include "forms/control.h"

namespace bw {

class TEdit : public TWinControl {
public:
    TEdit(TWinControl& parent, const ControlDef& def);

    std::wstring Text() const;
    void SetText(const std::wstring& text);
    void SelectAll();
    void FocusByKeyboard() override;

protected:
    bool Command(WORD code) override;
    HBRUSH CtlColor(HDC dc) override;
};

}  // namespace bw
