#include "core/new_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(NewFolderName, IsPlainFirstThenNumberedFromTwoToFifty) {
    EXPECT_EQ(bw::NewFolderName(1), u"New Folder");
    EXPECT_EQ(bw::NewFolderName(2), u"New Folder (2)");
    EXPECT_EQ(bw::NewFolderName(10), u"New Folder (10)");
    EXPECT_EQ(bw::NewFolderName(bw::kNewFolderAttempts), u"New Folder (50)");
}

TEST(NewFolderWarningText, NamesTheFolderThenGivesTheSystemTextWithoutItsLineBreak) {
    EXPECT_EQ(bw::NewFolderWarningText(u"Access is denied.\r\n", u"New Folder (3)"),
              u"Unable to create the folder 'New Folder (3)'\n\nAccess is denied.");
    EXPECT_EQ(bw::NewFolderWarningText(u"Cannot create a file when that file already exists. \r\n",
                                       u"New Folder"),
              u"Unable to create the folder 'New Folder'\n\n"
              u"Cannot create a file when that file already exists.");
    // The name is put in as it is, never read as a further insert.
    EXPECT_EQ(bw::NewFolderWarningText(u"Failed %2", u"%1"),
              u"Unable to create the folder '%1'\n\nFailed %2");
    EXPECT_EQ(bw::NewFolderWarningText(u"\r\n", u"x"), u"Unable to create the folder 'x'\n\n");
}

}  // namespace
