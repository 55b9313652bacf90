// TWinControl's messages: the one dispatch boundary, painting of windowless children,
// mouse routing, cursors, and reflection of notifications back to the control they are
// about.
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>
#include <windowsx.h>

#include "core/errors.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/window_registry.h"

namespace bw {
namespace {

TMouseButton ButtonOf(UINT msg) {
    switch (msg) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return mbRight;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return mbMiddle;
        default:
            return mbLeft;
    }
}

bool IsButtonDown(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
           msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool IsDoubleClick(UINT msg) {
    return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool IsButtonUp(UINT msg) {
    return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
}

// Gives the DC the control's font and colours for its Paint.
void PrepareDC(HDC dc, const TControl& control) {
    SelectObject(dc, control.Font().Handle());
    TColor text = control.Font().Color();
    SetTextColor(dc, ColorToRGB(text == clDefault ? clWindowText : text));
    SetBkMode(dc, TRANSPARENT);
}

}  // namespace

LRESULT CALLBACK TWinControl::OwnWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self =
            static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->handle_ = hwnd;
        RememberWindow(hwnd, self);
    }
    TWinControl* self = FromHandle(hwnd);
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = self->Dispatch(msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ForgetWindow(hwnd);
        self->handle_ = nullptr;
    }
    return result;
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowEntry* entry = FindWindowEntry(hwnd);
    if (!entry) return DefWindowProcW(hwnd, msg, wParam, lParam);
    TWinControl* self = entry->control;
    const WNDPROC original = entry->original;
    if (msg == WM_NCDESTROY) {
        Unsubclass(hwnd, original);
        ForgetWindow(hwnd);
        if (self) {
            self->original_ = nullptr;
            self->handle_ = nullptr;
        }
        return CallWindowProcW(original, hwnd, msg, wParam, lParam);
    }
    if (!self) return CallWindowProcW(original, hwnd, msg, wParam, lParam);
    return self->Dispatch(msg, wParam, lParam);
}

LRESULT TWinControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    HWND hwnd = handle_;
    if (!Guarded([&] { result = WndProc(msg, wParam, lParam); })) {
        // A handler failed: the error has been shown. A paint that failed must still
        // validate the window, or WM_PAINT would come back for ever.
        if (msg == WM_PAINT && hwnd) ValidateRect(hwnd, nullptr);
        result = 0;
    }
    return result;
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (original_) return CallWindowProcW(original_, handle_, msg, wParam, lParam);
    return DefWindowProcW(handle_, msg, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            if (ownClass_) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(handle_, &ps);
                PaintAll(dc, ps.rcPaint);
                EndPaint(handle_, &ps);
                return 0;
            }
            break;
        case WM_PRINTCLIENT:
            if (ownClass_) {
                RECT r;
                GetClientRect(handle_, &r);
                PaintAll(reinterpret_cast<HDC>(wParam), r);
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            if (ownClass_) return 1;  // WM_PAINT covers everything, double-buffered
            break;
        case WM_SETCURSOR:
            if (HandleSetCursor(wParam, lParam)) return TRUE;
            // A child asking first: let it show its own cursor.
            if (reinterpret_cast<HWND>(wParam) != handle_) return FALSE;
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSELEAVE:
        case WM_CAPTURECHANGED:
            return HandleMouse(msg, wParam, lParam);
        case WM_WINDOWPOSCHANGED:
            KeepBounds(*reinterpret_cast<WINDOWPOS*>(lParam));
            break;
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            LRESULT result = 0;
            if (Reflect(msg, wParam, lParam, result)) return result;
            break;
        }
    }
    return DefaultHandler(msg, wParam, lParam);
}

void TWinControl::KeepBounds(const WINDOWPOS& pos) {
    if (!(pos.flags & SWP_NOMOVE)) OffsetRect(&bounds_, pos.x - bounds_.left, pos.y - bounds_.top);
    if (!(pos.flags & SWP_NOSIZE) && !IsIconic(handle_)) {
        RECT r;
        GetWindowRect(handle_, &r);
        bounds_.right = bounds_.left + (r.right - r.left);
        bounds_.bottom = bounds_.top + (r.bottom - r.top);
    }
}

bool TWinControl::Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (!lParam) return false;
        TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam));
        result = 0;
        return child && child != this && child->Command(HIWORD(wParam));
    }
    if (msg == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        TWinControl* child = FromHandle(header->hwndFrom);
        return child && child != this && child->Notify(header, result);
    }
    // WM_CTLCOLOR*: from one of our controls, or from a window inside a system control (a
    // combo box's edit field and list), which asks the control itself.
    TWinControl* control = FromHandle(reinterpret_cast<HWND>(lParam));
    if (!control && !ownClass_) control = this;
    if (!control) return false;
    HBRUSH brush = control->CtlColor(reinterpret_cast<HDC>(wParam));
    result = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
}

void TWinControl::PaintAll(HDC dc, const RECT& clip) {
    RECT client;
    GetClientRect(handle_, &client);
    int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    HGDIOBJ oldFont = GetCurrentObject(mem, OBJ_FONT);

    int saved = SaveDC(mem);
    PrepareDC(mem, *this);
    Guarded([&] { Paint(mem, client); });
    RestoreDC(mem, saved);
    for (TControl* c : controls_) {
        if (c->IsWindowed() || !c->Visible()) continue;
        RECT r = c->BoundsRect(), common;
        if (!IntersectRect(&common, &r, &clip)) continue;
        saved = SaveDC(mem);
        SetViewportOrgEx(mem, r.left, r.top, nullptr);
        IntersectClipRect(mem, 0, 0, r.right - r.left, r.bottom - r.top);
        PrepareDC(mem, *c);
        RECT own = c->ClientRect();
        Guarded([&] { c->Paint(mem, own); });
        RestoreDC(mem, saved);
    }
    BitBlt(dc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, mem, clip.left,
           clip.top, SRCCOPY);
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

bool TWinControl::HandleSetCursor(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(wParam) != handle_ || LOWORD(lParam) != HTCLIENT) return false;
    TCursor cursor = crDefault;
    if (ownClass_) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(handle_, &p);
        if (TControl* c = GraphicControlAt(p.x, p.y)) cursor = c->Cursor();
    }
    if (cursor == crDefault) cursor = Cursor();
    if (cursor == crDefault) return false;
    ::SetCursor(LoadCursorOf(cursor));
    return true;
}

void TWinControl::UpdateHotControl(TControl* now) {
    if (now == hot_) return;
    TControl* old = hot_;
    hot_ = now;
    if (old) {
        old->mouseInside_ = false;
        old->MouseLeave();
    }
    if (now) {
        now->mouseInside_ = true;
        now->MouseEnter();
    }
}

LRESULT TWinControl::HandleMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const TShiftState shift = ShiftStateFromMouse(wParam);
    if (msg == WM_MOUSEMOVE && !tracking_) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, handle_, 0};
        tracking_ = TrackMouseEvent(&tme) != FALSE;
    }
    if (!ownClass_) return SystemControlMouse(msg, wParam, lParam);

    switch (msg) {
        case WM_MOUSELEAVE:
            tracking_ = false;
            if (!captured_) UpdateHotControl(nullptr);
            mouseInside_ = false;
            MouseLeave();
            return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the mouse (a menu, a drag): the press is over.
            if (reinterpret_cast<HWND>(lParam) != handle_) {
                captured_ = nullptr;
                selfCaptured_ = false;
            }
            return 0;
        case WM_MOUSEMOVE:
            OwnMouseMove(shift, x, y);
            return 0;
    }
    if (IsButtonDown(msg)) OwnButtonDown(msg, shift, x, y);
    if (IsButtonUp(msg)) OwnButtonUp(msg, wParam, shift, x, y);
    return 0;
}

// A system control does its own work first; the layer only adds the events.
LRESULT TWinControl::SystemControlMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = DefaultHandler(msg, wParam, lParam);
    if (!handle_) return result;
    if (msg == WM_MOUSEMOVE) {
        if (!mouseInside_) {
            mouseInside_ = true;
            MouseEnter();
        }
        MouseMove(ShiftStateFromMouse(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    } else if (msg == WM_LBUTTONDBLCLK) {
        DblClick();
    } else if (msg == WM_MOUSELEAVE) {
        tracking_ = false;
        mouseInside_ = false;
        MouseLeave();
    }
    return result;
}

void TWinControl::OwnMouseMove(TShiftState shift, int x, int y) {
    if (!mouseInside_) {
        mouseInside_ = true;
        MouseEnter();
    }
    TControl* target = captured_;
    if (!target && !selfCaptured_) {
        target = GraphicControlAt(x, y);
        UpdateHotControl(target);
    }
    if (target)
        target->MouseMove(shift, x - target->Left(), y - target->Top());
    else
        MouseMove(shift, x, y);
}

void TWinControl::OwnButtonDown(UINT msg, TShiftState shift, int x, int y) {
    TControl* target = captured_;
    if (!target && !selfCaptured_) {
        target = GraphicControlAt(x, y);
        if (target)
            captured_ = target;
        else
            selfCaptured_ = true;
        SetCapture(handle_);
    }
    TControl& c = target ? *target : *this;
    const int cx = x - (target ? target->Left() : 0), cy = y - (target ? target->Top() : 0);
    const TMouseButton button = ButtonOf(msg);
    if (IsDoubleClick(msg)) {
        c.DblClick();
        c.MouseDown(button, shift | ssDouble, cx, cy);
    } else {
        c.MouseDown(button, shift, cx, cy);
    }
}

void TWinControl::OwnButtonUp(UINT msg, WPARAM wParam, TShiftState shift, int x, int y) {
    TControl* target = captured_ ? captured_ : (selfCaptured_ ? nullptr : GraphicControlAt(x, y));
    const bool allUp = (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0;
    if (allUp) {
        captured_ = nullptr;
        selfCaptured_ = false;
        if (GetCapture() == handle_) ReleaseCapture();
    }
    TControl& c = target ? *target : *this;
    c.MouseUp(ButtonOf(msg), shift, x - (target ? target->Left() : 0),
              y - (target ? target->Top() : 0));
    if (allUp && handle_) {
        RECT client;
        GetClientRect(handle_, &client);
        POINT p{x, y};
        UpdateHotControl(PtInRect(&client, p) ? GraphicControlAt(x, y) : nullptr);
    }
}

}  // namespace bw
