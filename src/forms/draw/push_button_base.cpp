#include "forms/draw/push_button_base.h"

namespace bw {

void TPushGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        down_ = true;
        downInside_ = Inside(x, y);
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TPushGraphicControl::MouseMove(TShiftState shift, int x, int y) {
    if (down_ && downInside_ != Inside(x, y)) {
        downInside_ = !downInside_;
        Invalidate();
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TPushGraphicControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft || !down_) {
        TGraphicControl::MouseUp(button, shift, x, y);
        return;
    }
    downInside_ = Inside(x, y);
    // The pressed look must be on the screen before the handler runs, not merely due.
    if (downInside_) Repaint();
    struct Release {
        TPushGraphicControl& button;
        ~Release() {
            button.down_ = button.downInside_ = false;
            button.Invalidate();
        }
    } release{*this};
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TPushGraphicControl::EnabledChanged() {
    down_ = downInside_ = false;
    TGraphicControl::EnabledChanged();
}

}  // namespace bw
