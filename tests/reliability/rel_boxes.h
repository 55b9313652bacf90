#pragma once
// The boxes a user would see: every dialog of the GUI thread answered as a user would,
// and the texts of the program's own boxes held to its rules.
#include <windows.h>

#include <string>
#include <vector>

#include "winmain/dialog_answerer.h"

namespace reltest {

// The application's error box text: no trailing blank or line break, and it ends in a
// character that sorts at or before "." (a "." was appended otherwise); a system text
// ends in exactly one period.
bool FollowsPeriodRule(const std::wstring& text);

// The main text of a box (its longest Static text: a message box has one, the shell's
// dialogs may have a caption line too).
std::wstring BoxText(const bwtest::SeenDialog& box);

// Every box the program itself showed (its error box and its New folder "Warning")
// follows the period rule; a test failure names the box otherwise.
void ExpectClearBoxes(const std::vector<bwtest::SeenDialog>& boxes);

// Routes errors that reach the error model to the application object's box, as in the
// program, and remembers each so that a test can tell which handler raised one.
void UseApplicationErrorBox();
int ErrorsRaised();
int AbortsRaised();

}  // namespace reltest
