// bwprobe COMMAND ARGS: prints facts about the windows of other processes, one per line.
//   windows                      visible top-level windows: hwnd|title|class|x,y,w,h|client x,y,w,h|style
//   client TITLE                 screen origin and size of the client area: x y w h
//   child TITLE CLASS [N]        the Nth child of that class: hwnd x y w h (client-relative) enabled visible
//   text TITLE CLASS [N]         WM_GETTEXT of the Nth child of that class
//   lbitems TITLE [N]            the lines of the Nth list box, one per line, exactly
//   count TITLE                  LVM_GETITEMCOUNT of the window's list view
//   focus TITLE                  class and text of the control with the keyboard focus
//   foreground                   title of the foreground window
//   version FILE                 the version record: key=value lines
//   icon FILE                    size of the program's main icon (resource 1): W H
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Text(HWND h) {
    wchar_t buf[4096] = {};
    DWORD_PTR len = 0;
    SendMessageTimeoutW(h, WM_GETTEXT, 4096, (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &len);
    return buf;
}

std::wstring ClassOf(HWND h) {
    wchar_t cls[256] = {};
    GetClassNameW(h, cls, 256);
    return cls;
}

struct Found {
    std::wstring title;
    HWND hwnd = nullptr;
    std::vector<HWND> all;
};

BOOL CALLBACK Collect(HWND h, LPARAM p) {
    auto* f = (Found*)p;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == GetCurrentProcessId() || !IsWindowVisible(h)) return TRUE;
    f->all.push_back(h);
    if (!f->title.empty() && Text(h) == f->title && !f->hwnd) f->hwnd = h;
    return TRUE;
}

HWND TopLevel(const std::wstring& title) {
    Found f;
    f.title = title;
    EnumWindows(Collect, (LPARAM)&f);
    return f.hwnd;
}

struct ChildSearch {
    std::wstring cls;
    int index;
    HWND found = nullptr;
};

BOOL CALLBACK FindChild(HWND h, LPARAM p) {
    auto* s = (ChildSearch*)p;
    if (_wcsicmp(ClassOf(h).c_str(), s->cls.c_str()) == 0 && s->index-- == 0) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND Child(HWND top, const std::wstring& cls, int index) {
    ChildSearch s{cls, index};
    EnumChildWindows(top, FindChild, (LPARAM)&s);
    return s.found;
}

void PrintRect(const char* prefix, RECT r) {
    std::printf("%s%ld,%ld,%ld,%ld", prefix, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int Fail(const char* what) {
    std::printf("error: %s\n", what);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Fail("usage");
    std::wstring cmd = argv[1];
    if (cmd == L"windows") {
        Found f;
        EnumWindows(Collect, (LPARAM)&f);
        for (HWND h : f.all) {
            RECT wr, cr;
            GetWindowRect(h, &wr);
            GetClientRect(h, &cr);
            POINT o{0, 0};
            ClientToScreen(h, &o);
            OffsetRect(&cr, o.x, o.y);
            std::printf("%p|%s|%s|", (void*)h, Utf8(Text(h)).c_str(), Utf8(ClassOf(h)).c_str());
            PrintRect("", wr);
            PrintRect("|", cr);
            std::printf("|%08lx|%08lx\n", (unsigned long)GetWindowLongW(h, GWL_STYLE),
                        (unsigned long)GetWindowLongW(h, GWL_EXSTYLE));
        }
        return 0;
    }
    if (cmd == L"version" && argc > 2) {
        DWORD ignored = 0, size = GetFileVersionInfoSizeW(argv[2], &ignored);
        if (!size) return Fail("no version record");
        std::vector<BYTE> data(size);
        GetFileVersionInfoW(argv[2], 0, size, data.data());
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT len = 0;
        VerQueryValueW(data.data(), L"\\", (void**)&fixed, &len);
        std::printf("FixedFileVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS),
                    LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                    LOWORD(fixed->dwFileVersionLS));
        std::printf("FixedProductVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
                    LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                    LOWORD(fixed->dwProductVersionLS));
        WORD* lang = nullptr;
        VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", (void**)&lang, &len);
        std::printf("Translation=%04x,%u\n", lang[0], lang[1]);
        for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion",
                                   L"ProductName", L"ProductVersion"}) {
            wchar_t path[128];
            swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", lang[0], lang[1], key);
            wchar_t* value = nullptr;
            if (VerQueryValueW(data.data(), path, (void**)&value, &len))
                std::printf("%s=%s\n", Utf8(key).c_str(), Utf8(value).c_str());
        }
        return 0;
    }
    if (cmd == L"icon" && argc > 2) {
        HMODULE m = LoadLibraryExW(argv[2], nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!m) return Fail("cannot load file");
        HICON icon = (HICON)LoadImageW(m, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0);
        if (!icon) return Fail("no icon 1");
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP bm{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        std::printf("%ld %ld\n", bm.bmWidth, bm.bmHeight);
        return 0;
    }
    if (cmd == L"foreground") {
        std::printf("%s\n", Utf8(Text(GetForegroundWindow())).c_str());
        return 0;
    }
    if (argc < 3) return Fail("usage");
    HWND top = TopLevel(argv[2]);
    if (!top) return Fail("no such window");
    if (cmd == L"client") {
        RECT cr;
        GetClientRect(top, &cr);
        POINT o{0, 0};
        ClientToScreen(top, &o);
        std::printf("%ld %ld %ld %ld\n", o.x, o.y, cr.right, cr.bottom);
        return 0;
    }
    if (cmd == L"lbitems") {
        HWND lb = Child(top, L"ListBox", argc > 3 ? _wtoi(argv[3]) : 0);
        if (!lb) return Fail("no list box");
        LRESULT n = SendMessageW(lb, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            std::wstring line(SendMessageW(lb, LB_GETTEXTLEN, i, 0) + 1, L'\0');
            line.resize(SendMessageW(lb, LB_GETTEXT, i, (LPARAM)line.data()));
            std::printf("%s\n", Utf8(line).c_str());
        }
        return 0;
    }
    if (cmd == L"count") {
        HWND lv = Child(top, L"SysListView32", 0);
        if (!lv) return Fail("no list view");
        std::printf("%ld\n", (long)SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
        return 0;
    }
    if (cmd == L"focus") {
        GUITHREADINFO gti{sizeof gti};
        GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &gti);
        if (!gti.hwndFocus) return Fail("no focus");
        DWORD start = 0, end = 0;
        SendMessageW(gti.hwndFocus, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        std::printf("%s|%s|%lu,%lu\n", Utf8(ClassOf(gti.hwndFocus)).c_str(),
                    Utf8(Text(gti.hwndFocus)).c_str(), start, end);
        return 0;
    }
    if (argc < 4) return Fail("usage");
    int index = argc > 4 ? _wtoi(argv[4]) : 0;
    HWND child = Child(top, argv[3], index);
    if (!child) return Fail("no such child");
    if (cmd == L"child") {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, GetParent(child), (POINT*)&r, 2);
        std::printf("%p ", (void*)child);
        PrintRect("", r);
        std::printf(" %d %d\n", IsWindowEnabled(child) ? 1 : 0, IsWindowVisible(child) ? 1 : 0);
        return 0;
    }
    if (cmd == L"text") {
        std::printf("%s\n", Utf8(Text(child)).c_str());
        return 0;
    }
    return Fail("unknown command");
}
