#pragma once
// The press tracking the windowless buttons share: a click fires on the left button's
// release over the button after a press that began on it, and the button stays drawn
// pressed (repainted before the handler runs, not merely due) until the handler returns.
#include "forms/control.h"

namespace bw {

class TPushGraphicControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void EnabledChanged() override;
    // A left press that began on the button is held...
    bool Down() const { return down_; }
    // ...and the mouse is over the button now.
    bool DownInside() const { return down_ && downInside_; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    bool down_ = false;
    bool downInside_ = false;
};

}  // namespace bw
