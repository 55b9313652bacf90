#include "forms/control.h"

#include "forms/definition.h"
#include "forms/form.h"

namespace bw {

TControl::TControl(TWinControl& parent, const ControlDef& def)
    : parent_(&parent), form_(parent.Form()) {
    SetName(def.name);
    bounds_ = {form_->Scale(def.left), form_->Scale(def.top), 0, 0};
    bounds_.right = bounds_.left + form_->Scale(def.width);
    bounds_.bottom = bounds_.top + form_->Scale(def.height);
    align_ = def.align;
    enabled_ = def.enabled;
    visible_ = def.visible;
    cursor_ = def.cursor;
    font_ = form_->MakeFont(def.font);
    color_ = def.color == clDefault ? parent.Color() : def.color;
    caption_ = def.caption ? def.caption : L"";
    hint_ = def.hint ? def.hint : L"";
    showHint_ = def.showHint;
    parent.AddChild(this);
}

TControl::TControl(TForm& form) : form_(&form) {}

TControl::~TControl() {
    if (parent_) parent_->RemoveChild(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Invalidate();
    bounds_ = {left, top, left + width, top + height};
    Invalidate();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    EnabledChanged();
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (!IsWindowed()) {
        // Invalidate only paints while visible, so cover the area both ways.
        if (parent_ && parent_->Handle()) InvalidateRect(parent_->Handle(), &bounds_, FALSE);
    }
    VisibleChanged();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    FontChanged();
}

void TControl::SetColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    Invalidate();
}

void TControl::SetCaption(std::wstring caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    CaptionChanged();
}

void TControl::SetHint(std::wstring hint) {
    hint_ = std::move(hint);
    HintChanged();
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    HintChanged();
}

void TControl::Invalidate() {
    if (parent_ && parent_->Handle()) InvalidateRect(parent_->Handle(), &bounds_, FALSE);
}

void TControl::Repaint() {
    Invalidate();
    if (IsWindowed()) {
        if (HWND h = static_cast<TWinControl*>(this)->Handle()) UpdateWindow(h);
    } else if (parent_ && parent_->Handle()) {
        UpdateWindow(parent_->Handle());
    }
}

bool TControl::IsFormActive() const { return form_ && form_->Active(); }

const TFont& TControl::FormFont() const { return form_->DefaultFont(); }

POINT TControl::ClientToScreen(POINT p) const {
    if (IsWindowed()) {
        ::ClientToScreen(static_cast<const TWinControl*>(this)->Handle(), &p);
        return p;
    }
    return parent_->ClientToScreen({p.x + bounds_.left, p.y + bounds_.top});
}

POINT TControl::ScreenToClient(POINT p) const {
    if (IsWindowed()) {
        ::ScreenToClient(static_cast<const TWinControl*>(this)->Handle(), &p);
        return p;
    }
    POINT q = parent_->ScreenToClient(p);
    return {q.x - bounds_.left, q.y - bounds_.top};
}

void TControl::Paint(HDC, const RECT&) {}

void TControl::MouseDown(TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) clickPending_ = true;
}

void TControl::MouseUp(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft || !clickPending_) return;
    clickPending_ = false;
    if (x >= 0 && y >= 0 && x < Width() && y < Height()) Click();
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Change() {
    if (OnChange) OnChange(this);
}

}  // namespace bw
