#pragma once
// TLMDSpeedButton: a windowless raised push button with a glyph and a caption beside it.
// With a drop-down menu, pressing the left button opens the menu under the button instead
// of clicking: the button shows pressed while the menu is up, mouse input queued meanwhile
// is dropped when it closes, and the chosen item's handler runs after that.
#include <memory>
#include <string>

#include "forms/control.h"
#include "forms/control_kinds.h"
#include "forms/draw/glyph.h"
#include "forms/draw/push_button_base.h"

namespace bw {

class TPopupMenu;
class TMenuItem;

// Settings taken from the definition: caption, font, glyph (picture resource id; second
// image when disabled), spacing (pixels between glyph and caption), textEffect and
// textDepth, popupMenu (the name of a pop-up menu of the same form).
class TLMDSpeedButton : public TPushGraphicControl {
public:
    TLMDSpeedButton(TWinControl& parent, const ControlDef& def);

    void Paint(HDC dc, const RECT& rect) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    // The drop-down menu, or nullptr.
    TPopupMenu* PopupMenu() const;
    bool Pressed() const { return dropped_ || DownInside(); }

private:
    void DropDown(TPopupMenu& menu);

    const draw::Glyph* glyph_ = nullptr;
    int spacing_;
    TTextEffect textEffect_;
    int textDepth_;
    std::string popupMenu_;
    bool dropped_ = false;  // its menu is up
};

inline const bool kSpeedButtonKind = RegisterControlKind(
    Kind::SpeedButton, [](TWinControl& parent, const ControlDef& def) -> std::unique_ptr<TControl> {
        return std::make_unique<TLMDSpeedButton>(parent, def);
    });

}  // namespace bw
