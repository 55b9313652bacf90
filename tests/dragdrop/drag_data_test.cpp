// What a drag out of the list offers and allows, how its source ends, and how the drop's
// effect follows the keys.
#include "dragdrop_fixture.h"
#include "shelllist/data_object.h"
#include "shelllist/drag_source.h"
#include "shelllist/drop_target_effect.h"
#include "shelllist/drop_target_files.h"

namespace bwtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

std::wstring FormatName(CLIPFORMAT format) {
    if (format == CF_HDROP) return L"CF_HDROP";
    if (format == CF_UNICODETEXT) return L"CF_UNICODETEXT";
    if (format == CF_TEXT) return L"CF_TEXT";
    wchar_t name[128] = {};
    GetClipboardFormatNameW(format, name, 128);
    return name;
}

std::string GlobalBytes(IDataObject* data, CLIPFORMAT format) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&wanted, &medium))) return "(none)";
    std::string bytes(static_cast<const char*>(GlobalLock(medium.hGlobal)),
                      GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return bytes;
}

class DragData : public DragDropTest {};

TEST_F(DragData, OffersTheIdListTheFileListAndThePathsAsText) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b c.txt"));
    MakeDir(At(L"sub"));
    Show(Root());
    Select({L"a.txt", L"b c.txt", L"sub"});
    auto target = list.CommandTarget(list.SelectedItems());
    auto data = bw::MakeDragData(list.OwnerWindow(), target.folder.Get(), target.items);

    std::vector<std::wstring> offered;
    bw::ComPtr<IEnumFORMATETC> formats;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.Put()), S_OK);
    FORMATETC format{};
    while (formats->Next(1, &format, nullptr) == S_OK)
        offered.push_back(FormatName(format.cfFormat));
    for (const wchar_t* name : {L"Shell IDList Array", L"CF_HDROP", L"CF_UNICODETEXT", L"CF_TEXT"})
        EXPECT_THAT(offered, Contains(std::wstring(name)));

    // In the list's order: folders first.
    EXPECT_THAT(bw::DroppedFiles(data.Get()),
                ElementsAre(At(L"sub"), At(L"a.txt"), At(L"b c.txt")));
    const std::wstring text =
        At(L"sub") + L"\r\n" + At(L"a.txt") + L"\r\n" + At(L"b c.txt") + L"\r\n";
    const std::string wide = GlobalBytes(data.Get(), CF_UNICODETEXT);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(wide.data())), text);
    EXPECT_EQ(std::string(GlobalBytes(data.Get(), CF_TEXT).c_str()), Narrow(text));
    FORMATETC asText{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(data->QueryGetData(&asText), S_OK);
    EXPECT_EQ(bw::AllowedDropEffects(target.folder.Get(), target.items),
              static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK));
}

TEST(DropSource, DropsWhenItsButtonIsLetGoAndCancelsOnEscOrAnotherButton) {
    struct Case {
        DWORD button;
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    } const cases[] = {
        {MK_LBUTTON, FALSE, MK_LBUTTON, S_OK},
        {MK_LBUTTON, FALSE, MK_LBUTTON | MK_CONTROL | MK_SHIFT, S_OK},
        {MK_LBUTTON, FALSE, 0, DRAGDROP_S_DROP},
        {MK_LBUTTON, FALSE, MK_CONTROL, DRAGDROP_S_DROP},
        {MK_LBUTTON, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {MK_LBUTTON, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
        {MK_LBUTTON, FALSE, MK_LBUTTON | MK_MBUTTON, DRAGDROP_S_CANCEL},
        {MK_RBUTTON, FALSE, MK_RBUTTON, S_OK},
        {MK_RBUTTON, FALSE, 0, DRAGDROP_S_DROP},
        {MK_RBUTTON, FALSE, MK_RBUTTON | MK_LBUTTON, DRAGDROP_S_CANCEL},
        {MK_RBUTTON, TRUE, MK_RBUTTON, DRAGDROP_S_CANCEL},
    };
    for (const auto& c : cases) {
        auto source = bw::MakeDropSource(c.button);
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected)
            << c.button << " " << c.escape << " " << c.keys;
        EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    }
}

TEST(DropEffect, FollowsTheKeysAndTheDrivesAsTheShellDoes) {
    constexpr DWORD kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    constexpr DWORD kCopyMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    struct Case {
        DWORD keys, allowed;
        bool sameDrive;
        DWORD expected;
    } const cases[] = {
        {0, kAll, true, DROPEFFECT_MOVE},
        {0, kAll, false, DROPEFFECT_COPY},
        {MK_CONTROL, kAll, true, DROPEFFECT_COPY},
        {MK_SHIFT, kAll, false, DROPEFFECT_MOVE},
        {MK_CONTROL | MK_SHIFT, kAll, true, DROPEFFECT_LINK},
        {MK_ALT, kAll, true, DROPEFFECT_LINK},
        {MK_CONTROL | MK_SHIFT, kCopyMove, true, DROPEFFECT_NONE},  // asked, not allowed
        {MK_SHIFT, DROPEFFECT_COPY, true, DROPEFFECT_NONE},
        {0, DROPEFFECT_COPY, true, DROPEFFECT_COPY},  // the usual move not allowed
        {0, DROPEFFECT_MOVE, false, DROPEFFECT_MOVE},
        {0, DROPEFFECT_LINK, false, DROPEFFECT_LINK},
        {0, DROPEFFECT_NONE, true, DROPEFFECT_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::ShellDropEffect(c.keys, c.allowed, c.sameDrive), c.expected)
            << c.keys << " " << c.allowed << " " << c.sameDrive;

    EXPECT_TRUE(bw::SameDrive(L"C:\\a\\b.txt", L"c:\\other"));
    EXPECT_FALSE(bw::SameDrive(L"C:\\a\\b.txt", L"D:\\a"));
    EXPECT_TRUE(bw::SameDrive(L"\\\\server\\share\\a", L"\\\\server\\share\\b\\c"));
    EXPECT_FALSE(bw::SameDrive(L"\\\\server\\share\\a", L"\\\\server\\other\\a"));
}

class FileOperation : public DragDropTest {};

TEST_F(FileOperation, CopiesIntoTheirOwnFolderUnderNewNamesAndMovesNothingThere) {
    MakeFile(At(L"a.txt"), "one");
    MakeFile(At(L"Copy of a.txt"), "an older copy");
    MakeFile(At(L"b.txt"), "two");
    MakeDir(At(L"other"));
    MakeFile(At(L"other\\c.txt"), "three");
    EXPECT_TRUE(bw::CopyOrMoveFiles(nullptr, {At(L"a.txt"), At(L"b.txt"), At(L"other\\c.txt")},
                                    Root(), false));
    EXPECT_THAT(NamesIn(Root()),
                ElementsAre(L"Copy (2) of a.txt", L"Copy of a.txt", L"Copy of b.txt", L"a.txt",
                            L"b.txt", L"c.txt", L"other"));
    EXPECT_TRUE(Exists(At(L"other\\c.txt")));
    EXPECT_TRUE(
        bw::CopyOrMoveFiles(nullptr, {At(L"a.txt"), At(L"other\\c.txt")}, At(L"other"), true));
    EXPECT_THAT(NamesIn(At(L"other")), ElementsAre(L"a.txt", L"c.txt"));
    EXPECT_FALSE(Exists(At(L"a.txt")));
}

}  // namespace
}  // namespace bwtest
