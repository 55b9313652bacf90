#pragma once
// The application object: one per process, the global `Application`. It owns the forms
// made through CreateForm, runs the message loop and shows the errors that reach it.
//
//   Application.Initialize();
//   Application.CreateForm(BW1);  // the first form is the main form
//   Application.CreateForm(hab);  // created hidden
//   Application.Run();            // shows BW1; returns when it closes
#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "forms/form.h"

namespace bw {

class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // OLE, the common controls, the shell's "Shell IDList Array" clipboard format and the
    // error handler (bw::SetExceptionHandler). Call once before creating forms.
    void Initialize();

    // Makes a form of class T, which CreateForm owns from then on. `ref` is set before
    // its OnCreate runs. The first form made becomes the main form; all start hidden.
    template <class T>
    void CreateForm(T*& ref) {
        auto form = std::make_unique<T>();
        ref = form.get();
        AddForm(std::move(form));
        ref->AfterConstruction();
    }

    // Shows the main form and runs the message loop until it closes; then destroys the
    // forms and releases OLE.
    void Run();
    // Ends the message loop (the main form's Close does this).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles every message waiting now, as the loop would (Tab moves the focus).
    void ProcessMessages();
    // The loop's treatment of one message: false when the layer consumed it.
    bool PreTranslate(MSG& msg);

    // The error box: nothing for bw::Abort, otherwise a box titled with Title(), stop
    // icon, one OK button, text bw::ErrorBoxText.
    void HandleException(std::exception_ptr error);
    // An error that ended start-up: shown in the error box (on standard error when no
    // box can be shown), the forms made so far destroyed; returns the exit code.
    int StartFailed(std::exception_ptr error);

    // The program file's name, shaped as bw::ApplicationTitle does.
    const std::wstring& Title();
    // The program's main icon (resource 1), or the system's when there is none.
    HICON Icon();
    HICON SmallIcon();
    // The window that owns every form, so the forms share one task-bar button with the
    // title and icon. On Windows Run shows it with no size; under Wine it stays hidden
    // (Wine would map it as a window of its own) and the main form takes the task-bar
    // entry (WS_EX_APPWINDOW).
    HWND Handle();
    TForm* MainForm() const { return mainForm_; }
    UINT ShellIdListFormat() const { return shellIdList_; }
    // Tooltip timings for every form's tooltips, milliseconds.
    static constexpr int kHintPause = 500;
    static constexpr int kHintShortPause = 50;
    static constexpr int kHintHidePause = 2500;

    // Destroys the forms (Run does this at its end).
    void DestroyForms();

private:
    void AddForm(std::unique_ptr<TForm> form);
    void ShowTaskbarButton();

    bool oleInitialized_ = false;
    bool terminated_ = false;
    UINT shellIdList_ = 0;
    std::wstring title_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND handle_ = nullptr;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication Application;

}  // namespace bw
