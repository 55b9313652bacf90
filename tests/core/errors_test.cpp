#include "core/errors.h"

#include <gtest/gtest.h>

namespace {
std::exception_ptr g_last;
void Remember(std::exception_ptr e) { g_last = e; }
}  // namespace

TEST(Errors, GuardedSendsWhatAHandlerThrowsToTheInstalledHandler) {
    bw::SetExceptionHandler(Remember);
    bool ran = bw::Guarded([] { throw bw::Error(u"Access is denied.", true); });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(g_last);
    try {
        std::rethrow_exception(g_last);
    } catch (const bw::Error& e) {
        EXPECT_EQ(e.message(), u"Access is denied.");
        EXPECT_TRUE(e.isSystemText());
    }
    g_last = nullptr;
    EXPECT_TRUE(bw::Guarded([] {}));
    EXPECT_FALSE(g_last);
    bw::SetExceptionHandler(nullptr);
}
