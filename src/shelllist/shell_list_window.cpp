// The list's windows: a small container (the list's HWND for the form it sits on), which
// gets the ListView's notifications, and the ListView inside it, subclassed for the key
// table and the mouse. Both procedures run everything under bw::Guarded.
#include <windows.h>

#include <windowsx.h>

#include "core/errors.h"
#include "shelllist/context_menu.h"
#include "shelllist/drop_target.h"
#include "shelllist/list_keys.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_list_impl.h"
#include "shelllist/shell_rename.h"
#include "shelllist/shell_text.h"
#include "winbase/wine.h"

namespace bw {

namespace {

constexpr wchar_t kClassName[] = L"BwShellList";

TPTShellList* ListOf(HWND window) {
    return reinterpret_cast<TPTShellList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// `scratch` holds a text that is not kept on the item.
const std::wstring& RowText(const ItemLook& look, ShellItem& item, const LVITEMW& request,
                            std::wstring& scratch) {
    if (request.iSubItem > 0) return look.Cell(item, request.iSubItem);
    // Under Wine the small-icon and list styles measure every row's label, asking for the
    // text alone, before they draw a single row; the display name costs a third of a
    // millisecond there, so such requests get the cheap parsing name until the row is
    // drawn (a drawing request asks for the icon too).
    if (item.KnownDisplayName() || (request.mask & ~LVIF_TEXT)) return look.DisplayName(item);
    scratch = look.Key(item);
    return scratch;
}

LRESULT FindRow(const ItemLook& look, const std::vector<ShellItem>& items,
                const NMLVFINDITEMW& find) {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    const std::wstring wanted = find.lvfi.psz;
    const int count = static_cast<int>(items.size());
    if (count == 0) return -1;
    const bool wrap = (find.lvfi.flags & LVFI_WRAP) != 0;
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    for (int step = 0; step < count; ++step) {
        const int row = start + step;
        if (row >= count && !wrap) break;
        const ShellItem& item = items[static_cast<std::size_t>(row % count)];
        const std::wstring* known = item.KnownDisplayName();
        const std::wstring name = known ? *known : look.Key(item);
        const bool match = (find.lvfi.flags & LVFI_PARTIAL)
                               ? _wcsnicmp(name.c_str(), wanted.c_str(), wanted.size()) == 0
                               : _wcsicmp(name.c_str(), wanted.c_str()) == 0;
        if (match) return row % count;
    }
    return -1;
}

// Whether the directory holds an entry of exactly that name (in any case).
bool NameTaken(const std::wstring& directory, const std::wstring& name) {
    if (directory.empty() || name.find_first_not_of(L". ") == std::wstring::npos) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((directory + L'\\' + name).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return _wcsicmp(found.cFileName, name.c_str()) == 0;
}

POINT ItemIconCentre(HWND list, int row) {
    RECT icon{};
    icon.left = LVIR_ICON;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
    POINT centre{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    ClientToScreen(list, &centre);
    return centre;
}

}  // namespace

void TPTShellList::Create(HWND parent, int x, int y, int width, int height) {
    if (window_) return;
    ShellListWindow::Register();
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
    s.listViewProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ShellListWindow::ListProc)));
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    s.adapter.SetView(kViews[viewStyle_]);
    // The menus and drag and drop are parts of their own, on the seams above.
    if (options_ & ptsloContextMenus) InstallContextMenus(*this);
    if (options_ & (ptsloOleDrag | ptsloOleDrop)) InstallDragDrop(*this);
}

void ShellListWindow::Register() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW type{sizeof type};
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = Proc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = nullptr;  // the list's own cursor, or the parent's
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
    registered = true;
}

LRESULT CALLBACK ShellListWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
    Guarded([&] {
        if (list->MessageHook && list->MessageHook(message, wParam, lParam, result)) {
            handled = true;
            return;
        }
        TPTShellList::Impl& s = *list->impl_;
        HWND lv = s.adapter.Handle();
        switch (message) {
            case WM_NOTIFY: {
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                if (header->hwndFrom == lv) {
                    result = Notify(*list, header);
                    handled = true;
                }
                break;
            }
            case WM_SIZE:
                if (lv) MoveWindow(lv, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
                handled = true;
                break;
            case WM_SETFOCUS:
                if (lv) SetFocus(lv);
                handled = true;
                break;
            case WM_SETFONT:
                if (lv) SendMessageW(lv, WM_SETFONT, wParam, lParam);
                handled = true;
                break;
            case WM_GETFONT:
                if (lv) result = SendMessageW(lv, WM_GETFONT, 0, 0);
                handled = true;
                break;
            case WM_SETCURSOR:
                if (list->cursor_ && LOWORD(lParam) == HTCLIENT) {
                    ::SetCursor(list->cursor_);
                    result = TRUE;
                    handled = true;
                }
                break;
            case WM_TIMER:
                if (wParam == kRefreshTimer) {
                    handled = true;
                    RefreshTimerFired(*list);
                }
                break;
            case kMsgFolderChanged:
                ChangeNoticed(*list, wParam);
                handled = true;
                break;
            case kMsgAutoFill:
                handled = true;
                if (!s.fillAttempted && s.items.empty() && (list->options_ & ptsloAutoFill))
                    list->Fill();
                break;
            case WM_DESTROY:
                s.watcher.Stop();
                KillTimer(window, kRefreshTimer);
                s.refreshTimerRunning = false;
                break;
            case WM_NCDESTROY:
                list->window_ = nullptr;
                list->folder_.Reset();
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                break;
        }
    });
    if (handled) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ShellListWindow::ListProc(HWND lv, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<TPTShellList*>(GetWindowLongPtrW(lv, GWLP_USERDATA));
    if (!list) return DefWindowProcW(lv, message, wParam, lParam);
    TPTShellList::Impl& s = *list->impl_;
    const WNDPROC original = s.listViewProc;
    LRESULT result = 0;
    bool handled = false;
    Guarded([&] {
        switch (message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                s.swallowChar = false;
                if ((list->options_ & ptsloDefaultKeyHandling) && Key(*list, wParam)) {
                    s.swallowChar = true;
                    handled = true;
                }
                break;
            case WM_CHAR:
            case WM_SYSCHAR:
                if (s.swallowChar) {
                    s.swallowChar = false;
                    handled = true;
                }
                break;
            case WM_GETDLGCODE:
                // Enter and Backspace belong to the list, not to a dialog's default button.
                if (auto* msg = reinterpret_cast<MSG*>(lParam);
                    msg && msg->message == WM_KEYDOWN &&
                    (msg->wParam == VK_RETURN || msg->wParam == VK_BACK)) {
                    result =
                        CallWindowProcW(original, lv, message, wParam, lParam) | DLGC_WANTMESSAGE;
                    handled = true;
                }
                break;
            case WM_CONTEXTMENU:
                // The key table and the right-click notification ask for the menu.
                handled = true;
                break;
            case WM_MOUSEMOVE:
                if (list->OnMouseMove) {
                    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                    MapWindowPoints(lv, list->window_, &at, 1);
                    list->OnMouseMove(list, static_cast<unsigned>(wParam), at.x, at.y);
                }
                break;
            case WM_PAINT:
                if (!s.fillAttempted && !s.autoFillPosted && (list->options_ & ptsloAutoFill)) {
                    s.autoFillPosted = true;
                    PostMessageW(list->window_, kMsgAutoFill, 0, 0);
                }
                break;
            case WM_NCDESTROY:
                SetWindowLongPtrW(lv, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
                SetWindowLongPtrW(lv, GWLP_USERDATA, 0);
                break;
        }
    });
    if (handled) return result;
    return CallWindowProcW(original, lv, message, wParam, lParam);
}

LRESULT ShellListWindow::Notify(TPTShellList& list, NMHDR* header) {
    TPTShellList::Impl& s = *list.impl_;
    switch (header->code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& request = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
            if (request.iItem < 0 || static_cast<std::size_t>(request.iItem) >= s.items.size())
                return 0;
            ShellItem& item = s.items[static_cast<std::size_t>(request.iItem)];
            if ((request.mask & LVIF_TEXT) && request.pszText && request.cchTextMax > 0) {
                std::wstring scratch;
                lstrcpynW(request.pszText, RowText(s.look, item, request, scratch).c_str(),
                          request.cchTextMax);
            }
            if (request.mask & LVIF_IMAGE) request.iImage = s.look.Icon(item);
            if (request.mask & LVIF_STATE)
                request.state |=
                    ItemLook::State(item) & request.stateMask & (LVIS_OVERLAYMASK | LVIS_CUT);
            return 0;
        }
        case LVN_ODFINDITEMW:
            return FindRow(s.look, s.items, *reinterpret_cast<NMLVFINDITEMW*>(header));
        case NM_DBLCLK:
            if (list.OnDblClick) list.OnDblClick(&list);
            return 0;
        case NM_RCLICK:
            if ((list.options_ & ptsloContextMenus) && list.OnContextMenu &&
                !s.adapter.SelectedRows().empty()) {
                const DWORD at = GetMessagePos();
                list.OnContextMenu(&list, POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}, false);
            }
            return 0;
        case LVN_COLUMNCLICK:
            if (list.columnClick_)
                SortByColumn(list, reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
            return 0;
        case LVN_BEGINLABELEDITW:
            return BeginLabelEdit(list, reinterpret_cast<NMLVDISPINFOW*>(header)) ? FALSE : TRUE;
        case LVN_ENDLABELEDITW:
            EndLabelEdit(list, reinterpret_cast<NMLVDISPINFOW*>(header));
            return FALSE;
        case LVN_BEGINDRAG:
        case LVN_BEGINRDRAG:
            if (list.OnBeginDrag) list.OnBeginDrag(&list, header->code == LVN_BEGINRDRAG);
            return 0;
    }
    return 0;
}

bool ShellListWindow::Key(TPTShellList& list, WPARAM vk) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    TPTShellList::Impl& s = *list.impl_;
    switch (ResolveListKey(static_cast<int>(vk), ctrl, shift, alt)) {
        case ListKey::None:
            return false;
        case ListKey::SelectAll:
            list.SelectAll();
            break;
        case ListKey::Delete:
            list.InvokeVerbOnSelection(u"delete");
            break;
        case ListKey::Copy:
            list.InvokeVerbOnSelection(u"copy");
            break;
        case ListKey::Cut:
            list.InvokeVerbOnSelection(u"cut");
            break;
        case ListKey::Paste:
            // Copies: the paste's dialogs run messages, in which the list can refill.
            if (list.folder_)
                PasteIntoFolder(list.OwnerWindow(), AbsoluteIdList(s.shownId).Get(),
                                std::wstring(s.shownPath));
            break;
        case ListKey::Refresh:
            list.Refill();
            break;
        case ListKey::Rename:
            if (const int row = s.adapter.FocusedRow(); row >= 0 && !list.readOnly_)
                ListView_EditLabel(s.adapter.Handle(), row);
            break;
        case ListKey::GoUp:
            list.GoUp(1);
            break;
        case ListKey::Open:
            list.OpenSelection();
            break;
        case ListKey::ContextMenu: {
            if (!(list.options_ & ptsloContextMenus) || !list.OnContextMenu) break;
            int row = s.adapter.FocusedRow();
            const auto selected = s.adapter.SelectedRows();
            if (selected.empty()) break;
            if (row < 0 || ListView_GetItemState(s.adapter.Handle(), row, LVIS_SELECTED) == 0)
                row = selected.front();
            list.OnContextMenu(&list, ItemIconCentre(s.adapter.Handle(), row), true);
            break;
        }
    }
    return true;
}

void ShellListWindow::ChangeNoticed(TPTShellList& list, WPARAM generation) {
    TPTShellList::Impl& s = *list.impl_;
    if (generation != s.watcher.Generation() || list.dragging_) return;
    if (list.ignoreNext_) {
        list.ignoreNext_ = false;
        return;
    }
    HWND focus = GetFocus();
    HWND lv = s.adapter.Handle();
    const bool focused = focus && (focus == lv || IsChild(lv, focus));
    SetTimer(list.window_, kRefreshTimer, focused ? 400 : 2000, nullptr);
    s.refreshTimerRunning = true;
}

void ShellListWindow::RefreshTimerFired(TPTShellList& list) {
    KillTimer(list.window_, kRefreshTimer);
    list.impl_->refreshTimerRunning = false;
    list.Refresh();
}

void ShellListWindow::SortByColumn(TPTShellList& list, int column) {
    TPTShellList::Impl& s = *list.impl_;
    if (!list.folder_ || column < 0 || column >= static_cast<int>(s.look.Columns().size())) return;
    // The same column again only reverses an order the list already has; another column
    // starts from scratch.
    const bool sameColumn = column == s.sortColumn;
    if (sameColumn) {
        s.sortDescending = !s.sortDescending;
    } else {
        s.sortColumn = column;
        s.sortDescending = false;
    }
    ++s.generation;
    const auto order = s.Sort(list.folder_.Get(), !sameColumn);
    s.adapter.ReorderRows(order);
}

bool ShellListWindow::BeginLabelEdit(TPTShellList& list, NMLVDISPINFOW* info) {
    TPTShellList::Impl& s = *list.impl_;
    const int row = info->item.iItem;
    if (list.readOnly_ || !list.folder_ || row < 0 ||
        static_cast<std::size_t>(row) >= s.items.size())
        return false;
    ShellItem& item = s.items[static_cast<std::size_t>(row)];
    constexpr SFGAOF kRenamable = SFGAO_CANRENAME | SFGAO_FILESYSTEM;
    if ((item.attributes & kRenamable) != kRenamable) return false;
    s.editing = true;
    const std::wstring editName =
        DisplayNameOf(list.folder_.Get(), item.id, SHGDN_INFOLDER | SHGDN_FOREDITING);
    if (HWND edit = ListView_GetEditControl(s.adapter.Handle()); edit && !editName.empty()) {
        SetWindowTextW(edit, editName.c_str());
        SendMessageW(edit, EM_SETSEL, 0, -1);
    }
    return true;
}

void ShellListWindow::EndLabelEdit(TPTShellList& list, NMLVDISPINFOW* info) {
    TPTShellList::Impl& s = *list.impl_;
    const int row = info->item.iItem;
    // Whatever happens, the edit is over and what waited for it runs.
    struct Finish {
        TPTShellList& list;
        ~Finish() {
            Guarded([&] { list.FinishEdit(); });
        }
    } finish{list};
    if (!info->item.pszText || !list.folder_ || row < 0 ||
        static_cast<std::size_t>(row) >= s.items.size())
        return;
    ShellItem& item = s.items[static_cast<std::size_t>(row)];
    std::vector<ChildIdList> one;
    one.push_back(ChildIdList::Clone(item.id));
    auto target = list.CommandTarget(std::move(one));
    // Wine 8's rename builds the new path in a MAX_PATH buffer and renames to whatever fits
    // (a name cut short, never the one typed), where Windows refuses with its box.
    std::wstring directory;
    if (RunningOnWine()) {
        const std::wstring path =
            DisplayNameOf(target.folder.Get(), target.items.front().Get(), SHGDN_FORPARSING);
        const auto slash = path.find_last_of(L'\\');
        if (slash != std::wstring::npos) directory = path.substr(0, slash);
        if (slash != std::wstring::npos && slash + 1 + wcslen(info->item.pszText) >= MAX_PATH)
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
    }
    // The shell's own rename (the "rename" verb only starts an edit like this one, and
    // fails under Wine): on failure it reports, and the item keeps its old name.
    PITEMID_CHILD renamed = nullptr;
    const unsigned generation = s.generation;
    const HRESULT hr =
        RenameItem(list.OwnerWindow(), target.folder.Get(), target.items.front().Get(),
                   info->item.pszText, SHGDN_INFOLDER | SHGDN_FOREDITING, &renamed);
    auto newId = ChildIdList::Adopt(renamed);
    // Wine's rename shows no box when it fails, where Windows' shows one: the user gets the
    // system's text for the error. Wine answers a character no file name may hold with
    // "cancelled" (as if a box had been shown and closed), and a name already taken with a
    // bare E_FAIL.
    if (FAILED(hr) && RunningOnWine()) {
        if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED))
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
        if (hr == E_FAIL && NameTaken(directory, info->item.pszText))
            ThrowSystemError(HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
        ThrowSystemError(hr);
    }
    if (FAILED(hr)) return;
    // The shell's boxes run messages: rows replaced meanwhile hold the item no more, and the
    // refresh after the edit finds it under its new name.
    if (s.generation != generation) {
        s.pending = TPTShellList::Impl::Pending::Partial;
        return;
    }
    list.ignoreNext_ = true;
    if (!newId || target.folder.Get() != list.folder_.Get()) {
        // Renamed through the folder that holds the file: find it again in the one shown.
        std::wstring name = newId ? DisplayNameOf(target.folder.Get(), newId.Get(),
                                                  SHGDN_INFOLDER | SHGDN_FORPARSING)
                                  : std::wstring(info->item.pszText);
        RelativeIdList parsed;
        if (FAILED(list.folder_->ParseDisplayName(nullptr, nullptr, name.data(), nullptr,
                                                  parsed.Put(), nullptr)) ||
            !parsed || !ILIsChild(parsed.Get())) {
            s.pending = TPTShellList::Impl::Pending::Partial;
            return;
        }
        newId = AdoptChild(parsed.Release());
    }
    item.id = s.renamedIds.Add(newId.Get());
    item.keyHash = KeyHashOf(ItemKey(list.folder_.Get(), item));
    item.nameRank = ShellItem::kNoRank;
    item.ForgetLook();
    s.adapter.RedrawRow(row);
}

}  // namespace bw
