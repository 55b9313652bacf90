#pragma once
// TLabel: windowless text. With autoSize it takes the size of its text (lines broken at
// line breaks, or words wrapped with wordWrap) and keeps its left edge; each line is
// aligned within its width. Transparent labels paint no background.
#include "forms/control.h"

namespace bw {

class TLabel : public TGraphicControl {
public:
    TLabel(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;
    TAlignment Alignment() const { return alignment_; }
    bool Transparent() const { return transparent_; }

protected:
    void CaptionChanged() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    UINT DrawFlags() const;

    TAlignment alignment_;
    bool autoSize_;
    bool wordWrap_;
    bool transparent_;
};

}  // namespace bw
