// The list's windows: a small container (the list's HWND for the form it sits on), which
// gets the ListView's notifications, and the ListView inside it, subclassed for the key
// table and the mouse. Both procedures only route: each message goes to the list's handler
// for it (shell_list_events.cpp), the rows' answers (list_rows.cpp) or the key table
// (list_keys.cpp), everything under bw::Guarded.
#include <windows.h>

#include <windowsx.h>

#include "core/errors.h"
#include "shelllist/buffered_paint.h"
#include "shelllist/context_menu.h"
#include "shelllist/drop_target.h"
#include "shelllist/list_keys.h"
#include "shelllist/list_rows.h"
#include "shelllist/shell_list_impl.h"
#include "shelllist/shell_text.h"
#include "winbase/wine.h"

namespace bw {

namespace {

constexpr wchar_t kClassName[] = L"BwShellList";

TPTShellList* ListOf(HWND window) {
    return reinterpret_cast<TPTShellList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

void TPTShellList::Create(HWND parent, int x, int y, int width, int height) {
    if (window_) return;
    static const bool registered = [] {
        WNDCLASSEXW type{sizeof type};
        type.style = CS_DBLCLKS;
        type.lpfnWndProc = WindowProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = nullptr;  // the list's own cursor, or the parent's
        type.lpszClassName = kClassName;
        return RegisterClassExW(&type) != 0;
    }();
    (void)registered;
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height, parent,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) ThrowSystemError(HRESULT_FROM_WIN32(GetLastError()));
    RECT client{};
    GetClientRect(window_, &client);
    Impl& s = *impl_;
    HWND list = s.adapter.Create(window_, kListViewId, client, multiSelect_, !readOnly_,
                                 autoArrange_, gridlines_, columnClick_);
    if (!list) {
        const DWORD error = GetLastError();
        DestroyWindow(window_);
        ThrowSystemError(HRESULT_FROM_WIN32(error));
    }
    // Subclassed the classic way: Wine's SetWindowSubclass looks its data up with a window
    // property, a wineserver round trip on every message (185 us; iterating 100,000
    // selected rows took 20 s through it).
    SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    s.listViewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListViewProc)));
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    s.adapter.SetView(kViews[viewStyle_]);
    // The menus and drag and drop are parts of their own, on the seams above.
    if (options_ & ptsloContextMenus) InstallContextMenus(*this);
    if (options_ & (ptsloOleDrag | ptsloOleDrop)) InstallDragDrop(*this);
}

LRESULT CALLBACK TPTShellList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    TPTShellList* list = ListOf(window);
    if (!list) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    bool handled = false;
    Guarded([&] { handled = list->RouteWindowMessage(message, wParam, lParam, result); });
    if (handled) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool TPTShellList::RouteWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (Hooked(message, wParam, lParam, result)) return true;
    HWND lv = impl_->adapter.Handle();
    switch (message) {
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom != lv) return false;
            result = ListNotified(header);
            return true;
        }
        case WM_SIZE:
            if (lv) MoveWindow(lv, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return true;
        case WM_SETFOCUS:
            if (lv) SetFocus(lv);
            return true;
        case WM_SETFONT:
            if (lv) SendMessageW(lv, WM_SETFONT, wParam, lParam);
            return true;
        case WM_GETFONT:
            if (lv) result = SendMessageW(lv, WM_GETFONT, 0, 0);
            return true;
        case WM_SETCURSOR:
            if (!cursor_ || LOWORD(lParam) != HTCLIENT) return false;
            ::SetCursor(cursor_);
            result = TRUE;
            return true;
        case WM_TIMER:
            if (wParam != kRefreshTimer) return false;
            RefreshTimerFired();
            return true;
        case kMsgFolderChanged:
            ChangeNoticed(wParam);
            return true;
        case kMsgAutoFill:
            AutoFillAsked();
            return true;
        case WM_DESTROY:
            WindowDestroying();
            return false;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            folder_.Reset();
            return false;
    }
    return false;
}

TPTShellList::HookId TPTShellList::AddMessageHook(MessageHookFn hook) {
    hooks_.emplace_back(++lastHook_, std::make_shared<const MessageHookFn>(std::move(hook)));
    return lastHook_;
}

void TPTShellList::RemoveMessageHook(HookId id) {
    std::erase_if(hooks_, [id](const auto& hook) { return hook.first == id; });
}

bool TPTShellList::Hooked(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (MessageHook && MessageHook(message, wParam, lParam, result)) return true;
    for (std::size_t i = hooks_.size(); i-- > 0;) {
        if (i >= hooks_.size()) continue;
        const auto hook = hooks_[i].second;
        if ((*hook)(message, wParam, lParam, result)) return true;
    }
    return false;
}

LRESULT CALLBACK TPTShellList::ListViewProc(HWND lv, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<TPTShellList*>(GetWindowLongPtrW(lv, GWLP_USERDATA));
    if (!list) return DefWindowProcW(lv, message, wParam, lParam);
    const WNDPROC original = list->impl_->listViewProc;
    LRESULT result = 0;
    bool handled = false;
    Guarded([&] { handled = list->RouteListViewMessage(message, wParam, lParam, result); });
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(lv, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetWindowLongPtrW(lv, GWLP_USERDATA, 0);
    }
    if (handled) return result;
    return CallWindowProcW(original, lv, message, wParam, lParam);
}

bool TPTShellList::RouteListViewMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    Impl& s = *impl_;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            s.swallowChar = false;
            s.swallowChar = (options_ & ptsloDefaultKeyHandling) && KeyPressed(wParam);
            return s.swallowChar;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (!s.swallowChar) return false;
            s.swallowChar = false;
            return true;
        case WM_GETDLGCODE:
            // Enter and Backspace belong to the list, not to a dialog's default button.
            if (auto* msg = reinterpret_cast<MSG*>(lParam);
                msg && msg->message == WM_KEYDOWN &&
                (msg->wParam == VK_RETURN || msg->wParam == VK_BACK)) {
                result =
                    CallWindowProcW(s.listViewProc, s.adapter.Handle(), message, wParam, lParam) |
                    DLGC_WANTMESSAGE;
                return true;
            }
            return false;
        case WM_CONTEXTMENU:
            // The key table and the right-click notification ask for the menu.
            return true;
        case WM_MOUSEMOVE:
            if (OnMouseMove) {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                MapWindowPoints(s.adapter.Handle(), window_, &at, 1);
                OnMouseMove(this, static_cast<unsigned>(wParam), at.x, at.y);
            }
            return false;
        case WM_PAINT:
            if (!s.fillAttempted && !s.autoFillPosted && (options_ & ptsloAutoFill)) {
                s.autoFillPosted = true;
                PostMessageW(window_, kMsgAutoFill, 0, 0);
            }
            if (wParam || !RunningOnWine()) return false;
            result = PaintBuffered(s.listViewProc, s.adapter.Handle());
            return true;
        case WM_ERASEBKGND:
            if (!ErasedIntoBuffer(s.adapter.Handle())) return false;
            result = TRUE;
            return true;
    }
    return false;
}

LRESULT TPTShellList::ListNotified(NMHDR* header) {
    Impl& s = *impl_;
    switch (header->code) {
        case LVN_GETDISPINFOW:
            AnswerDisplayInfo(s.look, s.items, reinterpret_cast<NMLVDISPINFOW*>(header)->item);
            return 0;
        case LVN_ODFINDITEMW:
            return FindRow(s.look, s.items, *reinterpret_cast<NMLVFINDITEMW*>(header));
        case NM_CUSTOMDRAW:
            return s.rowPaint.CustomDraw(
                s.adapter.Handle(), *reinterpret_cast<NMLVCUSTOMDRAW*>(header), s.items.size(),
                [&s](LVITEMW& row) { AnswerDisplayInfo(s.look, s.items, row); });
        case NM_DBLCLK:
            if (OnDblClick) OnDblClick(this);
            return 0;
        case NM_RCLICK:
            if ((options_ & ptsloContextMenus) && OnContextMenu &&
                !s.adapter.SelectedRows().empty()) {
                const DWORD at = GetMessagePos();
                OnContextMenu(this, POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}, false);
            }
            return 0;
        case LVN_COLUMNCLICK:
            if (columnClick_) SortByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
            return 0;
        case LVN_BEGINLABELEDITW:
            return BeginLabelEdit(reinterpret_cast<NMLVDISPINFOW*>(header)->item.iItem) ? FALSE
                                                                                        : TRUE;
        case LVN_ENDLABELEDITW: {
            const LVITEMW& edited = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
            EndLabelEdit(edited.iItem, edited.pszText);
            return FALSE;
        }
        case LVN_BEGINDRAG:
        case LVN_BEGINRDRAG:
            if (OnBeginDrag) OnBeginDrag(this, header->code == LVN_BEGINRDRAG);
            return 0;
    }
    return 0;
}

bool TPTShellList::KeyPressed(WPARAM vk) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const ListKey key = ResolveListKey(static_cast<int>(vk), ctrl, shift, alt);
    if (key == ListKey::None) return false;
    RunListKey(*this, key);
    return true;
}

}  // namespace bw
