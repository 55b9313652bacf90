#include "forms/form.h"

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>

#include <algorithm>

#include "core/centring.h"
#include "core/errors.h"
#include "core/scaling.h"
#include "forms/application.h"
#include "forms/control_kinds.h"
#include "forms/popup_menu.h"

namespace bw {
namespace {

// A fixed dialog frame with a close button and the system menu only. Not
// WS_EX_DLGMODALFRAME: that frame shows no icon in the caption.
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_WINDOWEDGE;

int ScreenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi > 0 ? ppi : kDesignPixelsPerInch;
}

}  // namespace

TForm::TForm(const FormDef& def, std::span<const ControlDef> controls)
    : TWinControl(*this), def_(def) {
    ppi_ = ScreenPixelsPerInch();
    defaultFont_ = MakeFont(def.font.face ? def.font : FontDef{L"MS Sans Serif", -11});
    textHeight_ = defaultFont_.TextHeight();
    SetName(def.name);
    SetFont(defaultFont_);
    SetColor(def.color == clDefault ? clBtnFace : def.color);
    SetCaption(def.caption ? def.caption : L"");

    RECT r{0, 0, Scale(def.clientWidth), Scale(def.clientHeight)};
    AdjustWindowRectEx(&r, kFormStyle, FALSE, kFormExStyle);
    bounds_ = {def.left, def.top, def.left + (r.right - r.left), def.top + (r.bottom - r.top)};
    CreateHandle(nullptr, kFormStyle, kFormExStyle);
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application.Icon()));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(Application.SmallIcon()));
    CreateControls(controls);
    Realign();
}

TForm::~TForm() {
    // The handlers belong to the derived form, which is already gone: no event may reach
    // them while the windows are taken down.
    for (auto& component : owned_) {
        if (auto* c = dynamic_cast<TControl*>(component.get())) {
            c->OnClick = c->OnDblClick = c->OnChange = c->OnSelEndOk = nullptr;
            c->OnMouseMove = nullptr;
        } else if (auto* menu = dynamic_cast<TPopupMenu*>(component.get())) {
            for (auto& item : menu->Items()) item->OnClick = nullptr;
        }
    }
    // Children before their parents: the reverse of creation order.
    while (!owned_.empty()) owned_.pop_back();
    if (tooltip_) DestroyWindow(tooltip_);
}

int TForm::Scale(int designPixels) const { return ScaleDimension(designPixels, textHeight_); }

int TForm::ScaleFontHeight(int designHeight) const {
    return ::bw::ScaleFontHeight(designHeight, ppi_);
}

TFont TForm::MakeFont(const FontDef& def) const {
    if (!def.face) {
        TFont font = defaultFont_;
        if (def.color != clDefault) font.SetColor(def.color);
        return font;
    }
    return TFont(def.face, ScaleFontHeight(def.height), def.bold,
                 def.color == clDefault ? clWindowText : def.color);
}

void TForm::CreateControls(std::span<const ControlDef> controls) {
    for (const ControlDef& def : controls) {
        TWinControl* parent = this;
        if (!def.parent.empty()) parent = &Find<TWinControl>(def.parent);
        if (def.kind == Kind::PopupMenu) {
            auto menu = std::make_unique<TPopupMenu>(*this, def);
            for (auto& item : menu->Items()) Register(*item);
            Register(*menu);
            owned_.push_back(std::move(menu));
            continue;
        }
        std::unique_ptr<TControl> control;
        if (def.kind == Kind::Custom) {
            if (!def.create) throw std::logic_error("custom control without a factory");
            control = def.create(*parent, def);
        } else if (ControlFactory make = RegisteredControlKind(def.kind)) {
            control = make(*parent, def);
        } else {
            throw std::logic_error("control kind not available: " + std::string(def.name));
        }
        Register(*control);
        owned_.push_back(std::move(control));
    }
}

void TForm::Register(TComponent& component) {
    if (!component.Name().empty()) names_[component.Name()] = &component;
}

TComponent* TForm::FindComponent(std::string_view name) const {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
}

void TForm::BindEvent(std::string_view control, Event event, TNotifyEvent notify,
                      TMouseMoveEvent mouseMove) {
    auto fail = [&] {
        throw std::logic_error("cannot bind that event of " + std::string(control));
    };
    if (control.empty()) {
        if (event != Event::Create || !notify) fail();
        OnCreate = std::move(notify);
        return;
    }
    TComponent* component = FindComponent(control);
    if (auto* item = dynamic_cast<TMenuItem*>(component)) {
        if (event != Event::Click || !notify) fail();
        item->OnClick = std::move(notify);
        return;
    }
    auto* c = dynamic_cast<TControl*>(component);
    if (!c) fail();
    if ((event == Event::MouseMove) != (mouseMove != nullptr)) fail();
    switch (event) {
        case Event::Click:
            c->OnClick = std::move(notify);
            break;
        case Event::DblClick:
            c->OnDblClick = std::move(notify);
            break;
        case Event::Change:
            c->OnChange = std::move(notify);
            break;
        case Event::SelEndOk:
            c->OnSelEndOk = std::move(notify);
            break;
        case Event::MouseMove:
            c->OnMouseMove = std::move(mouseMove);
            break;
        case Event::Create:
            fail();
    }
}

void TForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    if (OnCreate) Guarded([&] { OnCreate(this); });
}

bool TForm::Showing() const { return Handle() && IsWindowVisible(Handle()); }

void TForm::Show() {
    if (!Handle()) return;
    if (!shownOnce_ && def_.position == poScreenCenter) {
        int left = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), Width());
        int top = CentredOrigin(GetSystemMetrics(SM_CYSCREEN), Height());
        SetWindowPos(Handle(), nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    BringWindowToTop(Handle());
    if (!shownOnce_) {
        shownOnce_ = true;
        // Activation already put the focus on the first control unless the window did
        // not become active; the focus goes there in either case.
        TWinControl* active = ActiveControl();
        if (!active) {
            auto sequence = TabSequence();
            if (!sequence.empty()) sequence.front()->FocusByKeyboard();
        }
    }
}

void TForm::Hide() {
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

void TForm::Close() {
    Hide();
    if (Application.MainForm() == this) Application.Terminate();
}

std::vector<TWinControl*> TForm::TabSequence() const {
    std::vector<TWinControl*> out;
    auto collect = [&](auto& self, const TWinControl& parent) -> void {
        for (TWinControl* c : parent.TabList()) {
            if (!c->Handle() || !c->Visible() || !c->Enabled()) continue;
            if (c->CanTabFocus()) out.push_back(c);
            self(self, *c);
        }
    };
    collect(collect, *this);
    return out;
}

TWinControl* TForm::ActiveControl() const {
    for (HWND w = GetFocus(); w && w != Handle(); w = GetParent(w)) {
        TWinControl* c = FromHandle(w);
        if (c && c->Form() == this) return c;
    }
    return nullptr;
}

void TForm::SelectNext(bool forward) {
    auto sequence = TabSequence();
    if (sequence.empty()) return;
    int n = static_cast<int>(sequence.size());
    TWinControl* current = ActiveControl();
    auto it = std::find(sequence.begin(), sequence.end(), current);
    int next;
    if (it == sequence.end()) {
        next = forward ? 0 : n - 1;
    } else {
        int i = static_cast<int>(it - sequence.begin());
        next = forward ? (i + 1) % n : (i + n - 1) % n;
    }
    sequence[next]->FocusByKeyboard();
}

HWND TForm::Tooltip(bool create) {
    if (tooltip_ || !create || !Handle()) return tooltip_;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) return nullptr;
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, TApplication::kHintPause);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, TApplication::kHintShortPause);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, TApplication::kHintHidePause);
    UpdateTooltip();
    for (auto& component : owned_)
        if (auto* control = dynamic_cast<TWinControl*>(component.get())) control->UpdateTooltip();
    return tooltip_;
}

void TForm::PointerMoved(const MSG& move) {
    if (!HintsWaiting()) return;
    if (HWND tip = Tooltip(true))
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_ACTIVATE:
            active_ = LOWORD(wParam) != WA_INACTIVE;
            if (!active_) {
                HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
            } else if (!HIWORD(wParam)) {
                // As a dialog does: the focus returns to where it was, or to the first
                // control in tab order.
                if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) &&
                    IsWindowEnabled(lastFocus_)) {
                    ::SetFocus(lastFocus_);
                } else {
                    auto sequence = TabSequence();
                    if (!sequence.empty())
                        sequence.front()->FocusByKeyboard();
                    else
                        ::SetFocus(Handle());
                }
            }
            // Hover looks depend on the window being active.
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
            return 0;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}

}  // namespace bw
