// TWinControl: making, attaching and destroying the window, properties, tab order.
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>

#include <algorithm>

#include "core/errors.h"
#include "forms/application.h"
#include "forms/control.h"
#include "forms/definition.h"
#include "forms/form.h"
#include "forms/window_registry.h"
#include "winbase/system_text.h"

namespace bw {
namespace {

const wchar_t kOwnClass[] = L"BwControl";
const wchar_t kFormClass[] = L"BwForm";

void RegisterOwnClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc{sizeof wc};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return;
    wc = {sizeof wc};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc)) ThrowLastError();
}

}  // namespace

TWinControl::TWinControl(TWinControl& parent, const ControlDef& def) : TControl(parent, def) {
    parent.AddToTabList(this, def.tabOrder);
    tabStop_ = def.tabStop.value_or(false);
}

TWinControl::TWinControl(TForm& form) : TControl(form) {}

TWinControl::~TWinControl() {
    if (brush_) DeleteObject(brush_);
    if (!handle_) return;
    if (ownsHandle_) {
        DestroyWindow(handle_);
    } else {
        DetachHandle();
    }
}

TWinControl* TWinControl::FromHandle(HWND hwnd) {
    const WindowEntry* entry = hwnd ? FindWindowEntry(hwnd) : nullptr;
    return entry ? entry->control : nullptr;
}

void TWinControl::CreateHandle(const wchar_t* systemClass, DWORD style, DWORD exStyle) {
    TWinControl* parent = Parent();
    ownClass_ = systemClass == nullptr;
    const wchar_t* cls = systemClass;
    if (ownClass_) {
        cls = parent ? kOwnClass : kFormClass;
        RegisterOwnClass(cls, OwnWindowProc);
        style |= WS_CLIPCHILDREN;
    }
    HWND parentWindow = Application.Handle();
    if (parent) {
        parentWindow = parent->Handle();
        style |= WS_CHILD | WS_CLIPSIBLINGS;
        if (Visible()) style |= WS_VISIBLE;
    }
    if (!Enabled()) style |= WS_DISABLED;
    static int nextId = 100;
    HMENU id = parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)) : nullptr;
    // Own-class windows learn `this` in WM_NCCREATE; system ones right after creation.
    HWND hwnd = CreateWindowExW(exStyle, cls, Caption().c_str(), style, bounds_.left, bounds_.top,
                                Width(), Height(), parentWindow, id, GetModuleHandleW(nullptr),
                                ownClass_ ? this : nullptr);
    if (!hwnd) ThrowLastError();
    if (!ownClass_) {
        handle_ = hwnd;
        Subclass(hwnd);
    }
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
    // Children made later lie above those made earlier.
    if (parent) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateTooltip();
}

void TWinControl::AttachHandle(HWND hwnd, bool subclass) {
    handle_ = hwnd;
    ownsHandle_ = false;
    if (subclass) {
        Subclass(hwnd);
    } else {
        RememberWindow(hwnd, this);
    }
    if (Parent())
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateTooltip();
}

void TWinControl::DetachHandle() {
    if (!handle_) return;
    if (!original_) {
        ForgetWindow(handle_);
    } else if (Unsubclass(handle_, original_)) {
        ForgetWindow(handle_);
    } else if (WindowEntry* entry = FindWindowEntry(handle_)) {
        // Subclassed again on top of the layer: the chain still passes through here, so
        // the entry keeps the class's procedure for the messages that still come.
        entry->control = nullptr;
    }
    original_ = nullptr;
    handle_ = nullptr;
}

// The classic way, the window's procedure replaced: SetWindowSubclass keeps its data in a
// window property, which Wine reads through the server on every message.
void TWinControl::Subclass(HWND hwnd) {
    original_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    RememberWindow(hwnd, this, original_);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
}

bool TWinControl::Unsubclass(HWND hwnd, WNDPROC original) {
    if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(SubclassProc))
        return false;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    return true;
}

void TWinControl::AddChild(TControl* child) { controls_.push_back(child); }

void TWinControl::AddToTabList(TWinControl* child, int tabOrder) {
    tabList_.push_back(child);
    if (tabOrder >= 0 && tabOrder < static_cast<int>(tabList_.size()) - 1) {
        tabList_.pop_back();
        tabList_.insert(tabList_.begin() + tabOrder, child);
    }
}

void TWinControl::RemoveChild(TControl* child) {
    std::erase(controls_, child);
    std::erase(tabList_, static_cast<TWinControl*>(child));
    if (hot_ == child) hot_ = nullptr;
    if (captured_ == child) captured_ = nullptr;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool TWinControl::CanTabFocus() const {
    return tabStop_ && handle_ && Enabled() && IsWindowVisible(handle_) && IsWindowEnabled(handle_);
}

bool TWinControl::Focused() const {
    HWND focus = GetFocus();
    return handle_ && focus && (focus == handle_ || IsChild(handle_, focus));
}

void TWinControl::SetFocus() {
    if (handle_) ::SetFocus(handle_);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = {left, top, left + width, top + height};
    if (handle_) MoveWindow(handle_, left, top, width, height, TRUE);
}

void TWinControl::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

void TWinControl::Realign() {
    if (!handle_) return;
    RECT r;
    GetClientRect(handle_, &r);
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls_) {
            if (c->Align() != pass || !c->Visible()) continue;
            int w = c->Width(), h = c->Height();
            switch (pass) {
                case alTop:
                    c->SetBounds(r.left, r.top, r.right - r.left, h);
                    r.top += h;
                    break;
                case alBottom:
                    c->SetBounds(r.left, r.bottom - h, r.right - r.left, h);
                    r.bottom -= h;
                    break;
                case alLeft:
                    c->SetBounds(r.left, r.top, w, r.bottom - r.top);
                    r.left += w;
                    break;
                case alRight:
                    c->SetBounds(r.right - w, r.top, w, r.bottom - r.top);
                    r.right -= w;
                    break;
                default:
                    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
                    break;
            }
        }
    }
    for (TControl* c : controls_)
        if (c->IsWindowed()) static_cast<TWinControl*>(c)->Realign();
}

TControl* TWinControl::GraphicControlAt(int x, int y) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() || !c->Visible() || !c->Enabled()) continue;
        POINT p{x, y};
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p)) return c;
    }
    return nullptr;
}

void TWinControl::EnabledChanged() {
    if (handle_) EnableWindow(handle_, Enabled());
    Invalidate();
}

void TWinControl::VisibleChanged() {
    if (handle_ && Parent()) ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
    if (Parent()) Parent()->Realign();
}

void TWinControl::FontChanged() {
    if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
    Invalidate();
}

void TWinControl::CaptionChanged() {
    if (handle_) SetWindowTextW(handle_, Caption().c_str());
    Invalidate();
}

void TWinControl::HintChanged() { UpdateTooltip(); }

void TWinControl::UpdateTooltip() {
    if (!handle_ || !Form()) return;
    bool want = ShowHint() && !Hint().empty();
    // The tooltip window is made when the pointer first comes over the form, not with
    // the controls: start-up does not wait for a window no one has asked for yet.
    HWND tip = Form()->Tooltip(false);
    if (!tip) {
        if (want) Form()->HintWanted();
        return;
    }
    for (HWND w : HintWindows()) {
        if (!w) continue;
        // The version-2 size is what every comctl32 (5 and 6) accepts.
        TTTOOLINFOW ti{};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = GetParent(w);
        ti.uId = reinterpret_cast<UINT_PTR>(w);
        ti.lpszText = const_cast<wchar_t*>(Hint().c_str());
        SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        if (want) SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

HBRUSH TWinControl::ColorBrush() {
    if (!brush_ || brushColor_ != Color()) {
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(ColorToRGB(Color()));
        brushColor_ = Color();
    }
    return brush_;
}

HBRUSH TWinControl::CtlColor(HDC) { return nullptr; }

HBRUSH TWinControl::OwnColors(HDC dc) {
    SetTextColor(dc, ColorToRGB(Font().Color()));
    SetBkColor(dc, ColorToRGB(Color()));
    return ColorBrush();
}

void TWinControl::Paint(HDC dc, const RECT& rect) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace bw
