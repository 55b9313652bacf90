// An error raised in a handler ends that handler, reaches the application object and is
// shown in its box; the program keeps running.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/errors.h"
#include "test_form.h"
#include "test_util.h"
#include "winmain/dialog_answerer.h"

namespace bwtest {
namespace {

using namespace bw;

class ErrorBox : public ::testing::Test {
protected:
    void SetUp() override {
        Application.Initialize();
        form = MakeTestForm();
        form->Show();
        Pump();
    }
    // Runs `raise` inside Edit1's OnChange, which a window procedure calls.
    void RaiseInHandler(std::function<void()> raise) {
        ran = finished = false;
        form->Edit1->OnChange = [this, raise](TObject*) {
            ran = true;
            raise();
            finished = true;
        };
        SetWindowTextW(form->Edit1->Handle(), L"x");  // EN_CHANGE, inside the strip's procedure
        form->Edit1->OnChange = nullptr;
        SetWindowTextW(form->Edit1->Handle(), L"");
    }
    std::unique_ptr<TTestForm> form;
    bool ran = false, finished = false;
};

TEST_F(ErrorBox, TheTitleIsTheProgramFilesNameShaped) {
    EXPECT_EQ(L"forms_tests", Application.Title());
}

TEST_F(ErrorBox, ShowsTheMessageWithThePeriodRuleAndTheHandlerEnds) {
    struct Case {
        std::function<void()> raise;
        std::wstring text;
    };
    const Case cases[] = {
        {[] { throw Error(u"Disk not ready"); }, L"Disk not ready."},
        {[] { throw Error(u"Really?"); }, L"Really?."},  // "?" sorts after "."
        {[] { throw Error(u"Done!"); }, L"Done!"},       // "!" and ")" before it
        {[] { throw Error(u"(in the bin)"); }, L"(in the bin)"},
        {[] { throw Error(u"Access is denied.\r\n", true); }, L"Access is denied."},
        {[] { throw std::runtime_error("list failed"); }, L"list failed."},
    };
    for (const Case& c : cases) {
        DialogAnswerer answerer(IDOK);
        RaiseInHandler(c.raise);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(finished) << "the handler went on after the error";
        auto seen = answerer.Seen();
        ASSERT_EQ(1u, seen.size()) << c.text;
        EXPECT_EQ(L"forms_tests", seen[0].title);
        ASSERT_FALSE(seen[0].texts.empty());
        EXPECT_EQ(c.text, seen[0].texts.back());
    }
}

TEST_F(ErrorBox, TheSilentAbortShowsNothing) {
    DialogAnswerer answerer(IDOK);
    RaiseInHandler([] { throw Abort(); });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(finished);
    // A box would have appeared within the call; give a stray one a moment anyway.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(0, answerer.Count());
}

TEST_F(ErrorBox, TheProgramKeepsRunningAfterwards) {
    {
        DialogAnswerer answerer(IDOK);
        RaiseInHandler([] { throw Error(u"first"); });
        EXPECT_EQ(1, answerer.Count());
    }
    // The next handler runs normally and the window still works.
    int changes = 0;
    form->Edit1->OnChange = [&](TObject*) { ++changes; };
    SetWindowTextW(form->Edit1->Handle(), L"abc");
    EXPECT_EQ(1, changes);
    EXPECT_EQ(L"abc", form->Edit1->Text());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(ErrorBox, AnErrorInFormCreateIsShownAndTheFormStillExists) {
    DialogAnswerer answerer(IDOK);
    TTestForm failing;
    failing.OnCreate = [](TObject*) { throw Error(u"cannot start"); };
    failing.AfterConstruction();
    ASSERT_EQ(1, answerer.Count());
    EXPECT_EQ(L"cannot start.", answerer.Seen()[0].texts.back());
    EXPECT_TRUE(IsWindow(failing.Handle()));
}

TEST_F(ErrorBox, AnErrorWhilePaintingIsShownAndTheRestStillPaints) {
    DialogAnswerer answerer(IDOK);
    form->G1->failPaints = 1;
    form->G2->log.clear();
    form->Host->Invalidate();
    UpdateWindow(form->Host->Handle());
    ASSERT_EQ(1, answerer.Count());
    EXPECT_EQ(L"paint failed.", answerer.Seen()[0].texts.back());
    // The other windowless controls were painted all the same, and the window works on.
    EXPECT_FALSE(form->G2->log.empty());
    Pump();
    Snapshot shot(form->Host->Handle());
    EXPECT_EQ(RGB(255, 0, 0), shot.Pixel(20, 20));
}

}  // namespace
}  // namespace bwtest
