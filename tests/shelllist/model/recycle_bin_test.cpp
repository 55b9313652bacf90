// The one test of "is this the Recycle Bin" that Empty Bin, Del in the bin and the drop
// guards all ask: by the shell's identifier list of the bin, nothing else.
#include <windows.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <optional>

#include "shelllist/folder_ref.h"
#include "shelllist/id_list.h"

namespace bwtest {
namespace {

TEST(RecycleBin, IsKnownByItsIdentifierListAlone) {
    const auto bin = bw::SpecialFolderIdList(CSIDL_BITBUCKET);
    ASSERT_TRUE(bin) << "the shell knows no Recycle Bin";
    EXPECT_TRUE(bw::IsRecycleBin(bin->Get()));
    EXPECT_TRUE(bw::IsRecycleBin(bw::AbsoluteIdList(*bin).Get())) << "a copy is the bin too";

    struct Case {
        const char* what;
        std::optional<bw::AbsoluteIdList> id;
    };
    Case others[] = {
        {"the Desktop", bw::SpecialFolderIdList(CSIDL_DESKTOP)},
        {"My Computer", bw::SpecialFolderIdList(CSIDL_DRIVES)},
        {"Documents", bw::SpecialFolderIdList(CSIDL_PERSONAL)},
    };
    for (const auto& other : others) {
        if (!other.id) continue;  // a folder this prefix does not have
        EXPECT_FALSE(bw::IsRecycleBin(other.id->Get())) << other.what;
    }
    EXPECT_FALSE(bw::IsRecycleBin(nullptr)) << "no folder";
}

}  // namespace
}  // namespace bwtest
