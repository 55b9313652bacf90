#include "rel_boxes.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/errors.h"
#include "forms/application.h"
#include "rel_files.h"

namespace reltest {
namespace {
std::atomic<int> g_errors{0};
std::atomic<int> g_aborts{0};
}  // namespace

void ExpectClearBoxes(const std::vector<bwtest::SeenDialog>& boxes) {
    for (const auto& box : boxes) {
        const std::wstring text = BoxText(box);
        if (box.title == bw::Application.Title() || box.title == L"Warning") {
            EXPECT_TRUE(FollowsPeriodRule(text))
                << "box '" << Utf8(box.title) << "': '" << Utf8(text) << "'";
        }
    }
}

bool FollowsPeriodRule(const std::wstring& text) {
    if (text.empty()) return false;
    const wchar_t last = text.back();
    if (last == L' ' || last == L'\r' || last == L'\n' || last == L'\t') return false;
    if (last > L'.') return false;
    return text.size() < 2 || text.compare(text.size() - 2, 2, L"..") != 0;
}

std::wstring BoxText(const bwtest::SeenDialog& box) {
    std::wstring longest;
    for (const auto& text : box.texts)
        if (text.size() > longest.size()) longest = text;
    return longest;
}

void UseApplicationErrorBox() {
    bw::Application.Initialize();
    bw::SetExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const bw::Abort&) {
            ++g_aborts;
        } catch (...) {
            ++g_errors;
        }
        bw::Application.HandleException(error);
    });
}

int ErrorsRaised() { return g_errors; }
int AbortsRaised() { return g_aborts; }

}  // namespace reltest
