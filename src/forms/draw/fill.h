#pragma once
// TLMDFill: a windowless panel with a bevelled border, a gradient or nothing inside, and
// a word-wrapped caption. Drawn in creation order with its siblings, so an unpainted
// inside shows what earlier siblings and the window drew there.
#include <memory>

#include "forms/control.h"
#include "forms/control_kinds.h"

namespace bw {

// Settings taken from the definition: bevelOuter, bevelInner and bevelWidth (the border,
// outer frames first), fill with gradientFrom and gradientTo (16 steps), caption, font,
// textEffect and textDepth.
class TLMDFill : public TGraphicControl {
public:
    TLMDFill(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;

private:
    TBevelCut bevelOuter_, bevelInner_;
    int bevelWidth_;
    TFillStyle fill_;
    TColor gradientFrom_, gradientTo_;
    TTextEffect textEffect_;
    int textDepth_;
};

inline const bool kFillKind = RegisterControlKind(
    Kind::Fill, [](TWinControl& parent, const ControlDef& def) -> std::unique_ptr<TControl> {
        return std::make_unique<TLMDFill>(parent, def);
    });

}  // namespace bw
