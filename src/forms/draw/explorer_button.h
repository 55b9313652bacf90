#pragma once
// TLMDExplorerButton: a flat, windowless toolbar button with a glyph and a caption below.
// A click fires on the left button's release over the button after a press that began on
// it; the button stays drawn pressed while the click handler runs.
#include <memory>

#include "forms/control.h"
#include "forms/control_kinds.h"
#include "forms/draw/glyph.h"
#include "forms/draw/paint_explorer_button.h"
#include "forms/draw/push_button_base.h"

namespace bw {

// Settings taken from the definition: caption, font, glyph (picture resource id; its
// second image is the disabled look), spacing (pixels between glyph and caption) and
// charSpacing (extra pixels between caption characters).
class TLMDExplorerButton : public TPushGraphicControl {
public:
    TLMDExplorerButton(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;
    void MouseEnter() override { Invalidate(); }
    void MouseLeave() override { Invalidate(); }

    // The look it shows now.
    draw::ButtonState State() const;

private:
    const draw::Glyph* glyph_ = nullptr;
    int spacing_;
    int charSpacing_;
};

inline const bool kExplorerButtonKind = RegisterControlKind(
    Kind::ExplorerButton,
    [](TWinControl& parent, const ControlDef& def) -> std::unique_ptr<TControl> {
        return std::make_unique<TLMDExplorerButton>(parent, def);
    });

}  // namespace bw
