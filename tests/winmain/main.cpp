// GoogleTest main for the Windows test programs: a single-threaded COM apartment and the
// common controls for every test, as the program itself has them.
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include "winbase/wine_theme_blit.h"

namespace {
class WindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        bw::UseQuickThemeBlits();
    }
    void TearDown() override { OleUninitialize(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new WindowsEnvironment);
    return RUN_ALL_TESTS();
}
