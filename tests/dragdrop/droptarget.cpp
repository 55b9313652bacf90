// droptarget.exe: a window titled "Binwise drop target" that takes what is dropped on it
// and prints it, for the whole-program drag test. Each drop prints
//   formats: NAME|NAME|...       the formats the data offers
//   file: PATH                   each entry of the file drop list (CF_HDROP)
//   text: TEXT                   CF_UNICODETEXT, with CR and LF shown as \r and \n
//   effect: N keys: N            the effect chosen and the keys at the drop
//   dropped
// and the program ends after the first drop (or after 120 s).
//
// droptarget.exe itemrect TITLE NAME: the screen rectangle "x y w h" of the icon of the
// item NAME in the list view of the window TITLE of another process.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring FormatName(CLIPFORMAT format) {
    switch (format) {
        case CF_HDROP:
            return L"CF_HDROP";
        case CF_TEXT:
            return L"CF_TEXT";
        case CF_UNICODETEXT:
            return L"CF_UNICODETEXT";
        case CF_OEMTEXT:
            return L"CF_OEMTEXT";
        case CF_LOCALE:
            return L"CF_LOCALE";
    }
    wchar_t name[256] = {};
    if (GetClipboardFormatNameW(format, name, 256)) return name;
    return L"#" + std::to_wstring(format);
}

void Report(IDataObject* data, DWORD effect, DWORD keys) {
    std::wstring line = L"formats:";
    IEnumFORMATETC* formats = nullptr;
    if (SUCCEEDED(data->EnumFormatEtc(DATADIR_GET, &formats)) && formats) {
        FORMATETC format{};
        char sep = ' ';
        while (formats->Next(1, &format, nullptr) == S_OK) {
            line += sep;
            line += FormatName(format.cfFormat);
            sep = '|';
            if (format.ptd) CoTaskMemFree(format.ptd);
        }
        formats->Release();
    }
    std::printf("%s\n", Utf8(line).c_str());

    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (SUCCEEDED(data->GetData(&files, &medium))) {
        auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t path[MAX_PATH] = {};
            DragQueryFileW(drop, i, path, MAX_PATH);
            std::printf("file: %s\n", Utf8(path).c_str());
        }
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (SUCCEEDED(data->GetData(&text, &medium))) {
        std::wstring shown;
        for (auto* c = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal)); *c; ++c)
            shown += *c == L'\r'   ? std::wstring(L"\\r")
                     : *c == L'\n' ? std::wstring(L"\\n")
                                   : std::wstring(1, *c);
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        std::printf("text: %s\n", Utf8(shown).c_str());
    }
    std::printf("effect: %lu keys: %lu\ndropped\n", effect, keys);
    std::fflush(stdout);
}

class Target : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives as long as main

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL,
                                        DWORD* effect) override {
        FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        accepts_ = data && data->QueryGetData(&files) == S_OK;
        std::printf("enter: keys %lu allowed %lu\n", keys, *effect);
        std::fflush(stdout);
        *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
        *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
        Report(data, *effect, keys);
        PostQuitMessage(0);
        return S_OK;
    }

private:
    ULONG refs_ = 1;
    bool accepts_ = false;
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int ShowTarget() {
    OleInitialize(nullptr);
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"BwDropTarget";
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&type);
    HWND window = CreateWindowExW(0, L"BwDropTarget", L"Binwise drop target",
                                  WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 900, 300, 300, 300,
                                  nullptr, nullptr, type.hInstance, nullptr);
    Target target;
    RegisterDragDrop(window, &target);
    SetTimer(window, 1, 120000, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    RevokeDragDrop(window);
    DestroyWindow(window);
    OleUninitialize();
    return 0;
}

struct ViewSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindListView(HWND child, LPARAM param) {
    wchar_t type[64] = {};
    GetClassNameW(child, type, 64);
    if (_wcsicmp(type, WC_LISTVIEWW) != 0) return TRUE;
    reinterpret_cast<ViewSearch*>(param)->found = child;
    return FALSE;
}

// The list view's item and icon rectangle read across processes: the structures live in
// memory of the list's own process.
int ItemRect(const wchar_t* title, const wchar_t* name) {
    HWND top = FindWindowW(nullptr, title);
    ViewSearch search;
    if (top) EnumChildWindows(top, FindListView, reinterpret_cast<LPARAM>(&search));
    HWND view = search.found;
    if (!view) {
        std::printf("error: no list view\n");
        return 1;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(view, &pid);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) {
        std::printf("error: no access\n");
        return 1;
    }
    constexpr SIZE_T kSize = 4096;
    auto* remote =
        static_cast<BYTE*>(VirtualAllocEx(process, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE));
    const int count = static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
    int result = 1;
    for (int row = 0; row < count; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = reinterpret_cast<wchar_t*>(remote + 512);
        item.cchTextMax = 256;
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote));
        wchar_t text[256] = {};
        ReadProcessMemory(process, remote + 512, text, sizeof text - sizeof(wchar_t), nullptr);
        if (wcscmp(text, name) != 0) continue;
        RECT icon{};
        icon.left = LVIR_ICON;
        WriteProcessMemory(process, remote, &icon, sizeof icon, nullptr);
        SendMessageW(view, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(process, remote, &icon, sizeof icon, nullptr);
        MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&icon), 2);
        std::printf("%ld %ld %ld %ld\n", icon.left, icon.top, icon.right - icon.left,
                    icon.bottom - icon.top);
        result = 0;
        break;
    }
    if (result) std::printf("error: no item\n");
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && wcscmp(argv[1], L"itemrect") == 0) return ItemRect(argv[2], argv[3]);
    return ShowTarget();
}
