#pragma once
// The program's error model: an error ends the handler that raised it and reaches the
// application object, which shows it. These types carry no Windows state so that the
// core, the controls and the shell list view can all raise them.
#include <exception>
#include <stdexcept>
#include <string>

namespace bw {

// An error with a message for the user (UTF-16).
class Error : public std::exception {
public:
    explicit Error(std::u16string message, bool systemText = false)
        : message_(std::move(message)), systemText_(systemText) {}
    const std::u16string& message() const noexcept { return message_; }
    // True when the message is the system's text for an error code: its trailing blanks,
    // line breaks and periods are trimmed before it is shown.
    bool isSystemText() const noexcept { return systemText_; }
    const char* what() const noexcept override { return "bw::Error"; }

private:
    std::u16string message_;
    bool systemText_;
};

// The silent abort: ends the handler like any error but shows nothing.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "bw::Abort"; }
};

// The one place an error raised inside a handler goes. Window procedures, COM callbacks
// and thread entries catch everything and pass it here, so no exception crosses them;
// the application object installs the handler that shows the box.
using ExceptionHandler = void (*)(std::exception_ptr);
void SetExceptionHandler(ExceptionHandler handler) noexcept;
void HandleException(std::exception_ptr error) noexcept;

// Runs f, sending anything it throws to HandleException. Returns false if f threw.
template <class F>
bool Guarded(F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

}  // namespace bw
