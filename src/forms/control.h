#pragma once
// The control classes of the form layer: a thin replacement for the VCL's TControl
// family over plain Win32 windows.
//
// Coordinates: a control's Left/Top are pixels in its parent's client area; sizes are
// outer sizes. Every mouse virtual and Paint work in the control's own coordinates, (0, 0)
// being its top-left corner, for windowed and windowless controls alike. All values are
// screen pixels, already scaled from the design (TForm::Scale).
//
// Windowless controls (TGraphicControl) have no HWND: their windowed parent paints them
// in its WM_PAINT, in creation order (later over earlier), into one off-screen bitmap, so
// a control that paints nothing where it is transparent shows what lies under it. The
// parent hit-tests them for the mouse (topmost first, skipping invisible and disabled
// ones, which take no mouse input), captures the mouse from a button press on one until
// all buttons are up, and sends MouseEnter/MouseLeave as the mouse comes and goes. Over a
// windowless control the cursor is its own, or the parent's when it sets none (or is
// disabled). Windowed controls always lie above their windowless siblings.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/font.h"
#include "forms/types.h"

namespace bw {

class TForm;
class TWinControl;
struct ControlDef;

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Anything a form names: controls, pop-up menus and their items.
class TComponent : public TObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

private:
    std::string name_;
};

class TControl : public TComponent {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TWinControl* Parent() const { return parent_; }
    TForm* Form() const { return form_; }

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    RECT BoundsRect() const { return bounds_; }  // in the parent's client area
    RECT ClientRect() const { return {0, 0, Width(), Height()}; }
    virtual void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return align_; }

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    // Visible as set; a control only shows while its parents do too.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    const TFont& Font() const { return font_; }
    virtual void SetFont(const TFont& font);
    TColor Color() const { return color_; }  // the background
    virtual void SetColor(TColor color);

    const std::wstring& Caption() const { return caption_; }
    virtual void SetCaption(std::wstring caption);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(std::wstring hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // Redraw soon (Invalidate) or now (Repaint: before it returns, for example to show
    // a button pressed while its click handler runs).
    virtual void Invalidate();
    void Repaint();
    // Whether the form this control sits on is the active window (hover looks need it).
    bool IsFormActive() const;
    // The form's default font, as the form definition gives it (scaled).
    const TFont& FormFont() const;
    POINT ClientToScreen(POINT p) const;
    POINT ScreenToClient(POINT p) const;

    // Drawing. The DC's origin is the control's top-left corner, it is clipped to the
    // control, and it has the control's font selected, its font colour as text colour and
    // a transparent background mode. `rect` is ClientRect().
    virtual void Paint(HDC dc, const RECT& rect);

    // Mouse input, in the control's coordinates. The defaults fire the events: a left
    // press followed by a release inside the control is a Click (a double-click makes
    // DblClick, then a second Click on release); MouseMove fires OnMouseMove. Overrides
    // that keep the click behaviour call the base.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    bool MouseInside() const { return mouseInside_; }

    // Fire OnClick / OnDblClick / OnChange (nothing when unset).
    virtual void Click();
    virtual void DblClick();
    virtual void Change();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelEndOk;
    TMouseMoveEvent OnMouseMove;

protected:
    // Takes name, bounds (scaled), align, font, colour, texts, cursor, enabled and
    // visible from the definition, and joins `parent`'s controls.
    TControl(TWinControl& parent, const ControlDef& def);
    // For a form, which has no parent.
    explicit TControl(TForm& form);

    virtual bool IsWindowed() const { return false; }
    // Kinds' own hooks when a property changes.
    virtual void EnabledChanged() { Invalidate(); }
    virtual void VisibleChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void CaptionChanged() { Invalidate(); }
    virtual void HintChanged() {}

    RECT bounds_{};

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    TForm* form_ = nullptr;
    TAlign align_ = alNone;
    bool enabled_ = true;
    bool visible_ = true;
    bool mouseInside_ = false;
    bool clickPending_ = false;
    TCursor cursor_ = crDefault;
    TFont font_;
    TColor color_ = clBtnFace;
    std::wstring caption_;
    std::wstring hint_;
    bool showHint_ = false;
};

// A windowless control: painted, hit-tested and given the mouse by its windowed parent.
class TGraphicControl : public TControl {
protected:
    TGraphicControl(TWinControl& parent, const ControlDef& def) : TControl(parent, def) {}
};

// A control with a real window. Either a window of the layer's own class (panels, strips,
// the form: the layer paints them through Paint and their windowless children) or a
// system control (edit, list box, combo box, status bar) subclassed so that the layer
// sees its messages, or a window made by another component and attached.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    static TWinControl* FromHandle(HWND hwnd);

    // The children in creation order (windowed and windowless).
    const std::vector<TControl*>& Controls() const { return controls_; }
    // Windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return tabList_; }
    int TabOrder() const;
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // Whether Tab can move the focus here: a tab stop, enabled and showing.
    bool CanTabFocus() const;
    bool Focused() const;
    void SetFocus();
    // Focus from the keyboard (Tab, first show): edit fields also select their text.
    virtual void FocusByKeyboard() { SetFocus(); }

    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    // Lay out the aligned children (top, bottom, left, right, then client).
    void Realign();
    // The topmost visible, enabled windowless child at a client point, or nullptr.
    TControl* GraphicControlAt(int x, int y) const;

    // Fills the background with Color(); own-class windows override to draw themselves.
    void Paint(HDC dc, const RECT& rect) override;

protected:
    TWinControl(TWinControl& parent, const ControlDef& def);
    explicit TWinControl(TForm& form);

    bool IsWindowed() const override { return true; }
    void EnabledChanged() override;
    void VisibleChanged() override;
    void FontChanged() override;
    void CaptionChanged() override;
    void HintChanged() override;

    // Creates the window. `systemClass` null: the layer's own class, painted by Paint;
    // otherwise a system class, subclassed. Style WS_CHILD | WS_CLIPSIBLINGS and the
    // visible flag are added for child windows.
    void CreateHandle(const wchar_t* systemClass, DWORD style, DWORD exStyle = 0);
    // Takes a window another component made (and keeps owning) as this control's window.
    // With `subclass` the layer also sees its messages (mouse events, the cursor).
    void AttachHandle(HWND hwnd, bool subclass);

    // The window procedure. Overrides handle what they need and pass the rest to the base,
    // which ends in DefaultHandler. Every call is made inside bw::Guarded.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for own-class windows, the system class's procedure otherwise.
    LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND / WM_NOTIFY sent to the parent about this control, reflected here.
    virtual bool Command(WORD code) {
        (void)code;
        return false;
    }
    virtual bool Notify(NMHDR* header, LRESULT& result) {
        (void)header, (void)result;
        return false;
    }
    // WM_CTLCOLOR* from this control (or a window inside it): the brush to paint with,
    // or nullptr for the system's.
    virtual HBRUSH CtlColor(HDC dc);
    // The windows the tooltip should cover for this control (its own by default).
    virtual std::vector<HWND> HintWindows() const { return {handle_}; }
    bool OwnClass() const { return ownClass_; }
    // A solid brush of Color(), kept until the colour changes.
    HBRUSH ColorBrush();
    // CtlColor for a standard control drawn in the font's colour on Color().
    HBRUSH OwnColors(HDC dc);
    // An attached window's control calls this in its destructor, before the component
    // that owns the window destroys it.
    void DetachHandle();
    // Registers (or removes) this control's tooltip after its Hint, ShowHint or
    // HintWindows changed.
    void UpdateTooltip();

private:
    friend class TControl;
    friend class TForm;
    static LRESULT CALLBACK OwnWindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
    void Subclass(HWND hwnd);
    // Puts `original` back as the window's procedure where ours still is; false where
    // another subclass sits on top of it.
    static bool Unsubclass(HWND hwnd, WNDPROC original);
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT SystemControlMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // WM_WINDOWPOSCHANGED: the bounds follow the window.
    void KeepBounds(const WINDOWPOS& pos);
    // A child's command, notification or colour request handed back to the child's control.
    bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OwnMouseMove(TShiftState shift, int x, int y);
    void OwnButtonDown(UINT msg, TShiftState shift, int x, int y);
    void OwnButtonUp(UINT msg, WPARAM wParam, TShiftState shift, int x, int y);
    bool HandleSetCursor(WPARAM wParam, LPARAM lParam);
    void PaintAll(HDC dc, const RECT& clip);
    void UpdateHotControl(TControl* now);
    void AddChild(TControl* child);
    void AddToTabList(TWinControl* child, int tabOrder);
    void RemoveChild(TControl* child);

    HWND handle_ = nullptr;
    bool ownClass_ = false;
    bool ownsHandle_ = true;
    WNDPROC original_ = nullptr;  // the system class's procedure, once subclassed
    bool tabStop_ = false;
    bool tracking_ = false;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    TControl* hot_ = nullptr;       // the windowless child under the mouse
    TControl* captured_ = nullptr;  // the windowless child that had the button press
    bool selfCaptured_ = false;     // a button press on this window itself
    HBRUSH brush_ = nullptr;        // for CtlColor, matching Color()
    TColor brushColor_ = clDefault;
};

}  // namespace bw
