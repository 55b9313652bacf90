#include "core/errors.h"

#include <atomic>

namespace bw {
namespace {
std::atomic<ExceptionHandler> g_handler{nullptr};
}

void SetExceptionHandler(ExceptionHandler handler) noexcept { g_handler = handler; }

void HandleException(std::exception_ptr error) noexcept {
    if (auto handler = g_handler.load()) {
        try {
            handler(error);
        } catch (...) {
        }
    }
}

}  // namespace bw
