#include "forms/application.h"

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>
#include <ole2.h>
#include <shlobj.h>

#include "core/app_title.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "winbase/display_depth.h"
#include "winbase/wide_text.h"
#include "winbase/wine.h"
#include "winbase/wine_theme_blit.h"

#include <optional>
#include <string>

namespace bw {

TApplication Application;

namespace {

const wchar_t kApplicationClass[] = L"TApplication";
constexpr UINT kActivateForm = WM_APP + 1;

void ShowApplicationError(std::exception_ptr error) { Application.HandleException(error); }

LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CLOSE:
            // Closing the task-bar button closes the main form.
            Guarded([] {
                if (TForm* main = Application.MainForm()) main->Close();
            });
            return 0;
        case WM_ACTIVATE:
            // Activated through its task-bar button: hand over to the form last active.
            if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(hwnd, kActivateForm, 0, 0);
            return 0;
        case WM_DISPLAYCHANGE:
            DisplayDepthChanged(static_cast<int>(wParam));
            break;
        case kActivateForm: {
            HWND popup = GetLastActivePopup(hwnd);
            if (popup && popup != hwnd && IsWindowVisible(popup)) SetForegroundWindow(popup);
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

TApplication::~TApplication() {
    DestroyForms();
    if (handle_) DestroyWindow(handle_);
}

void TApplication::Initialize() {
    if (shellIdList_) return;
    oleInitialized_ = SUCCEEDED(OleInitialize(nullptr));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    UseQuickThemeBlits();
    // The shell list view's drag and drop travels in this format.
    shellIdList_ = RegisterClipboardFormatW(CFSTR_SHELLIDLIST);
    SetExceptionHandler(ShowApplicationError);
}

const std::wstring& TApplication::Title() {
    if (title_.empty()) {
        wchar_t path[MAX_PATH * 2] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
        title_ = ToWide(ApplicationTitle(ToU16(path)));
    }
    return title_;
}

HICON TApplication::Icon() {
    if (!icon_) {
        icon_ = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        if (!icon_) icon_ = LoadIconW(nullptr, IDI_APPLICATION);
    }
    return icon_;
}

HICON TApplication::SmallIcon() {
    if (!smallIcon_) {
        smallIcon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        if (!smallIcon_) smallIcon_ = Icon();
    }
    return smallIcon_;
}

HWND TApplication::Handle() {
    if (handle_) return handle_;
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = ApplicationWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = Icon();
    wc.lpszClassName = kApplicationClass;
    RegisterClassExW(&wc);
    // Never shown: it only owns the forms and carries the title and icon.
    handle_ = CreateWindowExW(0, kApplicationClass, Title().c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (handle_) {
        SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon()));
        SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon()));
    }
    return handle_;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) {
        mainForm_ = form.get();
        // Wine maps a shown owner window, even an empty one, as a window of its own, so
        // there it stays hidden and the main form carries the task-bar entry instead.
        if (RunningOnWine()) {
            HWND main = mainForm_->Handle();
            SetWindowLongW(main, GWL_EXSTYLE, GetWindowLongW(main, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        }
    }
    forms_.push_back(std::move(form));
}

void TApplication::ShowTaskbarButton() {
    // As the VCL does: the owner window is shown with no size, so the task bar lists it
    // (with the title and icon) and not the forms it owns.
    if (RunningOnWine() || !Handle() || IsWindowVisible(handle_)) return;
    SetWindowPos(handle_, nullptr, GetSystemMetrics(SM_CXSCREEN) / 2,
                 GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) forms_.pop_back();
    mainForm_ = nullptr;
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    PostQuitMessage(0);
}

bool TApplication::PreTranslate(MSG& msg) {
    if (msg.message == WM_MOUSEMOVE) {
        if (auto* form =
                dynamic_cast<TForm*>(TWinControl::FromHandle(GetAncestor(msg.hwnd, GA_ROOT))))
            form->PointerMoved(msg);
    }
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return true;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return true;
    auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(GetAncestor(msg.hwnd, GA_ROOT)));
    if (!form) return true;
    LRESULT code =
        SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return true;
    Guarded([&] { form->SelectNext(GetKeyState(VK_SHIFT) >= 0); });
    return false;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        if (PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void TApplication::Run() {
    if (mainForm_) {
        ShowTaskbarButton();
        Guarded([&] { mainForm_->Show(); });
        MSG msg;
        while (!terminated_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    DestroyForms();
    if (oleInitialized_) {
        OleUninitialize();
        oleInitialized_ = false;
    }
}

namespace {

// The error box's text for an error, or nothing for the silent abort.
std::optional<std::u16string> ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
        return std::nullopt;
    } catch (const Error& e) {
        return ErrorBoxText(e.message(), e.isSystemText());
    } catch (const std::exception& e) {
        return ErrorBoxText(ToU16(AnsiToWide(e.what())), false);
    } catch (...) {
        return ErrorBoxText(u"Unknown error", false);
    }
}

}  // namespace

void TApplication::HandleException(std::exception_ptr error) {
    const auto text = ErrorText(error);
    if (!text) return;
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, ToWide(*text).c_str(), Title().c_str(), MB_ICONSTOP | MB_OK);
}

int TApplication::StartFailed(std::exception_ptr error) {
    const std::wstring text = ToWide(ErrorText(error).value_or(u"Unknown error."));
    // Said on standard error too: where no window can be shown at all (no display, no
    // desktop) the box cannot appear, and whoever started the program still learns why.
    const std::wstring wide = Title() + L": " + text + L"\n";
    std::string line(wide.size() * 3, '\0');
    line.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), line.data(),
                            static_cast<int>(line.size()), nullptr, nullptr)));
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
    MessageBoxW(nullptr, text.c_str(), Title().c_str(), MB_ICONSTOP | MB_OK);
    DestroyForms();
    if (oleInitialized_) {
        OleUninitialize();
        oleInitialized_ = false;
    }
    return 1;
}

}  // namespace bw
