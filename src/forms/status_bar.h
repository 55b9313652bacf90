#pragma once
// TStatusBar: a system status bar with one sunken panel spanning it, text centred, no
// size grip.
#include <string>

#include "forms/control.h"

namespace bw {

class TStatusBar : public TWinControl {
public:
    TStatusBar(TWinControl& parent, const ControlDef& def);

    // The text of panel 0, as set (without the centring mark the bar needs).
    const std::wstring& SimpleText() const { return text_; }
    void SetSimpleText(std::wstring text);
    void SetBounds(int left, int top, int width, int height) override;

private:
    std::wstring text_;
};

}  // namespace bw
