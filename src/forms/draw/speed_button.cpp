#include "forms/draw/speed_button.h"

#include "forms/definition.h"
#include "forms/draw/caption_effect.h"
#include "forms/draw/paint_speed_button.h"
#include "forms/form.h"
#include "forms/popup_menu.h"

namespace bw {
namespace {

// Shows the menu at a screen point and returns the chosen item without running it, so
// the button can be restored first.
TMenuItem* Choose(TPopupMenu& menu, POINT at) {
    HMENU popup = CreatePopupMenu();
    if (!popup) return nullptr;
    const auto& items = menu.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TMenuItem& item = *items[i];
        if (item.IsSeparator()) {
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            UINT flags = MF_STRING | (item.Enabled() ? MF_ENABLED : MF_GRAYED);
            AppendMenuW(popup, flags, i + 1, item.Caption().c_str());
        }
    }
    UINT chosen = TrackPopupMenuEx(
        popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_NONOTIFY, at.x,
        at.y, menu.Form().Handle(), nullptr);
    DestroyMenu(popup);
    if (chosen == 0 || chosen > items.size()) return nullptr;
    return items[chosen - 1].get();
}

}  // namespace

TLMDSpeedButton::TLMDSpeedButton(TWinControl& parent, const ControlDef& def)
    : TPushGraphicControl(parent, def),
      spacing_(def.spacing),
      textEffect_(def.textEffect),
      textDepth_(def.textDepth),
      popupMenu_(def.popupMenu) {
    if (def.glyph) glyph_ = &draw::GlyphResource(def.glyph);
}

TPopupMenu* TLMDSpeedButton::PopupMenu() const {
    // Looked up when needed: the menu may come later in the window's table.
    if (popupMenu_.empty() || !Form()) return nullptr;
    return dynamic_cast<TPopupMenu*>(Form()->FindComponent(popupMenu_));
}

void TLMDSpeedButton::Paint(HDC dc, const RECT& rect) {
    draw::Bevel bevel = draw::SystemBevel();
    draw::SpeedButtonFace face;
    face.glyph = glyph_;
    face.caption = Caption();
    face.font = Font().Handle();
    face.passes = draw::CaptionPasses(textEffect_, textDepth_, draw::FontColour(Font()), bevel);
    face.captionGap = spacing_;
    draw::PaintSpeedButton(dc, rect, face, Pressed(), Enabled(), bevel);
}

void TLMDSpeedButton::DropDown(TPopupMenu& menu) {
    dropped_ = true;
    Repaint();
    TMenuItem* chosen = Choose(menu, ClientToScreen({0, Height()}));
    // The press that opened the menu (and any click that closed it) must not reach the
    // windows under the mouse once the menu is gone.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    dropped_ = false;
    Repaint();
    if (chosen) chosen->Click();
}

void TLMDSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        if (TPopupMenu* menu = PopupMenu()) {
            DropDown(*menu);  // no click follows: the base never sees this press
            return;
        }
    }
    TPushGraphicControl::MouseDown(button, shift, x, y);
}

}  // namespace bw
