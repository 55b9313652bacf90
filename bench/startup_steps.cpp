// Start-up in steps: the minimal window with, one by one, the pieces Binwise's start-up
// adds before its first paint, so that the cost of each shows as the difference between
// two start-ups measured from outside.
//   startup_steps            the window alone (with the common controls 6 manifest)
//   startup_steps ole        + OleInitialize
//   startup_steps controls   + OleInitialize, InitCommonControlsEx and a ListView child
//   startup_steps images     + all that and the system image lists set on the ListView
//   startup_steps shell      + all that, the Desktop enumerated and its rows shown with
//                              their names and icons from the system image list
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> g_names;
std::vector<int> g_icons;

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == LVN_GETDISPINFOW) {
                LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
                const auto row = static_cast<std::size_t>(item.iItem);
                if (row < g_names.size()) {
                    if ((item.mask & LVIF_TEXT) && item.pszText)
                        lstrcpynW(item.pszText, g_names[row].c_str(), item.cchTextMax);
                    if (item.mask & LVIF_IMAGE) item.iImage = g_icons[row];
                }
            }
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            TextOutW(dc, 10, 10, L"steps", 5);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ListDesktop() {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return;
    IEnumIDList* walk = nullptr;
    if (SUCCEEDED(desktop->EnumObjects(
            nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &walk)) &&
        walk) {
        PITEMID_CHILD child = nullptr;
        while (walk->Next(1, &child, nullptr) == S_OK) {
            STRRET name{};
            wchar_t text[MAX_PATH] = L"";
            if (SUCCEEDED(desktop->GetDisplayNameOf(child, SHGDN_INFOLDER, &name)))
                StrRetToBufW(&name, child, text, MAX_PATH);
            g_names.push_back(text);
            g_icons.push_back(SHMapPIDLToSystemImageListIndex(desktop, child, nullptr));
            CoTaskMemFree(child);
        }
        walk->Release();
    }
    desktop->Release();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command, int show) {
    const std::string step = command ? command : "";
    const bool ole = step == "ole" || step == "controls" || step == "images" || step == "shell";
    const bool controls = step == "controls" || step == "images" || step == "shell";
    const bool images = step == "images" || step == "shell";
    const bool shell = step == "shell";
    if (ole) OleInitialize(nullptr);
    if (controls) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
    WNDCLASSW type{};
    type.lpfnWndProc = Proc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"StartupSteps";
    RegisterClassW(&type);
    HWND window =
        CreateWindowW(L"StartupSteps", L"startup steps", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 188,
                      185, 680, 500, nullptr, nullptr, instance, nullptr);
    if (controls) {
        HWND list =
            CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_OWNERDATA | LVS_SHAREIMAGELISTS,
                            52, 58, 612, 369, window, nullptr, instance, nullptr);
        if (images) {
            SHFILEINFOW info{};
            auto large = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
                L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
            auto small = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
                L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
            ListView_SetImageList(list, large, LVSIL_NORMAL);
            ListView_SetImageList(list, small, LVSIL_SMALL);
        }
        if (shell) {
            ListDesktop();
            ListView_SetItemCountEx(list, static_cast<int>(g_names.size()), 0);
        } else {
            g_names.assign(3, L"Item");
            g_icons.assign(3, 0);
            ListView_SetItemCountEx(list, 3, 0);
        }
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (ole) OleUninitialize();
    return 0;
}
