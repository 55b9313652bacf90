#pragma once
// TLMDShapeLabel: a windowless label drawn as a rounded shape with a drop shadow and an
// inset rim, its caption turned by `angle` degrees. Its whole rectangle takes clicks.
#include <memory>

#include "forms/control.h"
#include "forms/control_kinds.h"
#include "forms/draw/gdi.h"

namespace bw {

// Settings taken from the definition: caption, font (rotated text needs a TrueType face:
// when it is not one, "Arial" is used), color (the shape's fill), angle, textEffect and
// textDepth, shadowDepth, rimWidth and cornerPercent.
class TLMDShapeLabel : public TGraphicControl {
public:
    TLMDShapeLabel(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;

protected:
    void FontChanged() override;

private:
    int angle_;
    TTextEffect textEffect_;
    int textDepth_;
    int shadowDepth_;
    int rimWidth_;
    int cornerPercent_;
    draw::Font rotated_;  // the font turned by angle_, made on first paint
};

inline const bool kShapeLabelKind = RegisterControlKind(
    Kind::ShapeLabel, [](TWinControl& parent, const ControlDef& def) -> std::unique_ptr<TControl> {
        return std::make_unique<TLMDShapeLabel>(parent, def);
    });

}  // namespace bw
