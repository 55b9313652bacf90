#pragma once
// TLMDExplorerButton: a flat, windowless toolbar button with a glyph and a caption below.
// A click fires on the left button's release over the button after a press that began on
// it; the button stays drawn pressed while the click handler runs.
#include <memory>

#include "forms/control.h"
#include "forms/control_kinds.h"
#include "forms/draw/glyph.h"
#include "forms/draw/paint_explorer_button.h"

namespace bw {

// Settings taken from the definition: caption, font, glyph (picture resource id; its
// second image is the disabled look), spacing (pixels between glyph and caption) and
// charSpacing (extra pixels between caption characters).
class TLMDExplorerButton : public TGraphicControl {
public:
    TLMDExplorerButton(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override { Invalidate(); }
    void MouseLeave() override { Invalidate(); }

    // The look it shows now.
    draw::ButtonState State() const;

protected:
    void EnabledChanged() override;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    const draw::Glyph* glyph_ = nullptr;
    int spacing_;
    int charSpacing_;
    bool down_ = false;        // the left button went down on it and is still held
    bool downInside_ = false;  // ...and the mouse is over it
};

inline const bool kExplorerButtonKind = RegisterControlKind(
    Kind::ExplorerButton,
    [](TWinControl& parent, const ControlDef& def) -> std::unique_ptr<TControl> {
        return std::make_unique<TLMDExplorerButton>(parent, def);
    });

}  // namespace bw
