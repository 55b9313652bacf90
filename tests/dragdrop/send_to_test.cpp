// The own Send To submenu: gathered from a SendTo folder (files only, no hidden ones,
// sorted, names without extension), taking the place of a submenu the shell fills late,
// and dropping the selection on the chosen target as a copy.
#include <windows.h>
#include <commctrl.h>

#include "dragdrop_fixture.h"
#include "shelllist/context_menu.h"
#include "shelllist/send_to_menu.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;

std::vector<std::wstring> Names(const std::vector<bw::SendToTarget>& targets) {
    std::vector<std::wstring> names;
    for (const auto& target : targets) names.push_back(target.name);
    return names;
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

class SendTo : public DragDropTest {
protected:
    // A SendTo folder: a shortcut to a folder, plain files, a hidden file and a folder.
    void MakeSendToFolder() {
        sendTo = At(L"SendTo");
        destination = At(L"dest");
        MakeDir(sendTo);
        MakeDir(destination);
        MakeShortcut(sendTo + L"\\Backup place.lnk", destination);
        MakeFile(sendTo + L"\\zulu.txt");
        MakeFile(sendTo + L"\\Alpha.tar.gz");
        MakeFile(sendTo + L"\\noextension");
        MakeFile(sendTo + L"\\secret.txt");
        SetFileAttributesW((sendTo + L"\\secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
        MakeDir(sendTo + L"\\A folder");
    }
    std::unique_ptr<bw::ContextMenuSession> SessionForSelection() {
        auto target = list.CommandTarget(list.SelectedItems());
        return std::make_unique<bw::ContextMenuSession>(
            list.OwnerWindow(), target.folder, std::move(target.items),
            [this]() -> const std::vector<bw::SendToTarget>& { return targets; });
    }
    // A submenu such as the shell leaves for Send To until it opens: one greyed item.
    static HMENU AddPlaceholder(HMENU menu) {
        HMENU placeholder = CreatePopupMenu();
        AppendMenuW(placeholder, MF_STRING | MF_GRAYED, 1, L"(empty)");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(placeholder), L"Se&nd To");
        return placeholder;
    }
    static bool Opened(bw::ContextMenuSession& session, HMENU popup) {
        LRESULT result = -1;
        return session.HandleMenuMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0,
                                         result);
    }

    std::wstring sendTo, destination;
    std::vector<bw::SendToTarget> targets;
};

TEST_F(SendTo, GathersTheFilesSortedWithoutHiddenFilesOrFolders) {
    MakeSendToFolder();
    targets = bw::GatherSendToTargets(sendTo);
    EXPECT_THAT(Names(targets),
                ElementsAre(L"Alpha.tar", L"Backup place", L"noextension", L"zulu"));
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[1].path, sendTo + L"\\Backup place.lnk");
    for (const auto& target : targets) EXPECT_GE(target.icon, 0) << Narrow(target.name);
    EXPECT_TRUE(bw::GatherSendToTargets(At(L"missing")).empty());
}

TEST_F(SendTo, TheUsersFolderIsTheShellsSendToGatheredOnceARun) {
    MakeSendToFolder();
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                              L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User "
                              L"Shell Folders",
                              0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"SendTo", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(sendTo.c_str()),
                   static_cast<DWORD>((sendTo.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);

    const auto& first = bw::SendToTargets();
    EXPECT_THAT(Names(first), ElementsAre(L"Alpha.tar", L"Backup place", L"noextension", L"zulu"));
    MakeFile(sendTo + L"\\later.txt");
    EXPECT_EQ(&bw::SendToTargets(), &first);
    EXPECT_EQ(bw::SendToTargets().size(), 4u);
}

TEST_F(SendTo, TakesThePlaceOfASubmenuHoldingOneGreyedItem) {
    MakeSendToFolder();
    targets = bw::GatherSendToTargets(sendTo);
    MakeFile(At(L"a.txt"));
    Show(Root());
    Select({L"a.txt"});
    auto session = SessionForSelection();
    const auto topLevel = MenuTexts(session->Menu());
    HMENU placeholder = AddPlaceholder(session->Menu());
    HMENU other = CreatePopupMenu();
    AppendMenuW(other, MF_STRING, 1, L"one");
    AppendMenuW(other, MF_STRING | MF_GRAYED, 2, L"two");
    AppendMenuW(session->Menu(), MF_POPUP, reinterpret_cast<UINT_PTR>(other), L"Other");

    EXPECT_TRUE(Opened(*session, other));
    EXPECT_THAT(MenuTexts(other), ElementsAre(L"one", L"two"));
    EXPECT_TRUE(Opened(*session, session->Menu()));
    EXPECT_EQ(MenuTexts(session->Menu()).size(), topLevel.size() + 2);

    EXPECT_TRUE(Opened(*session, placeholder));
    EXPECT_THAT(MenuTexts(placeholder),
                ElementsAre(L"Alpha.tar", L"Backup place", L"noextension", L"zulu"));
    for (int i = 0; i < 4; ++i) {
        MENUITEMINFOW item{sizeof item};
        item.fMask = MIIM_ID | MIIM_BITMAP | MIIM_DATA | MIIM_STATE;
        ASSERT_TRUE(GetMenuItemInfoW(placeholder, static_cast<UINT>(i), TRUE, &item));
        EXPECT_EQ(item.wID, bw::kFirstSendToCommand + static_cast<UINT>(i));
        EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK);  // its icon, drawn by the list
        EXPECT_EQ(static_cast<int>(item.dwItemData), targets[static_cast<std::size_t>(i)].icon);
        EXPECT_FALSE(item.fState & MFS_GRAYED);
    }
    // Opened again, it stays as it is.
    EXPECT_TRUE(Opened(*session, placeholder));
    EXPECT_EQ(GetMenuItemCount(placeholder), 4);

    // The icons are measured by the list, the shell's items are not its business.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, bw::kFirstSendToCommand + 1,
                              0,        0, static_cast<ULONG_PTR>(targets[1].icon)};
    LRESULT result = 0;
    EXPECT_TRUE(
        session->HandleMenuMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), result));
    EXPECT_EQ(measure.itemWidth, 16u);
    EXPECT_EQ(measure.itemHeight, 16u);
    MEASUREITEMSTRUCT button{ODT_BUTTON, 7, 7, 0, 0, 0};
    EXPECT_FALSE(
        session->HandleMenuMessage(WM_MEASUREITEM, 7, reinterpret_cast<LPARAM>(&button), result));
}

TEST_F(SendTo, ChoosingATargetCopiesTheSelectionThere) {
    MakeSendToFolder();
    targets = bw::GatherSendToTargets(sendTo);
    MakeFile(At(L"a.txt"), "first");
    MakeFile(At(L"b.txt"), "second");
    MakeFile(At(L"c.txt"));
    Show(Root());
    Select({L"a.txt", L"b.txt"});
    auto session = SessionForSelection();
    HMENU placeholder = AddPlaceholder(session->Menu());
    ASSERT_TRUE(Opened(*session, placeholder));
    session->Run(bw::kFirstSendToCommand + 1);  // "Backup place", the folder's shortcut
    EXPECT_THAT(NamesIn(destination), ElementsAre(L"a.txt", L"b.txt"));
    EXPECT_TRUE(Exists(At(L"a.txt")));
    EXPECT_TRUE(Exists(At(L"b.txt")));
}

TEST_F(SendTo, ATargetThatTakesNoDropDoesNothing) {
    MakeSendToFolder();
    targets = bw::GatherSendToTargets(sendTo);
    MakeFile(At(L"a.txt"));
    Show(Root());
    Select({L"a.txt"});
    auto target = list.CommandTarget(list.SelectedItems());
    EXPECT_FALSE(bw::SendItemsTo(list.OwnerWindow(), targets[3], target.folder.Get(),
                                 target.items));  // zulu.txt, a plain file
    EXPECT_THAT(NamesIn(sendTo), ElementsAre(L"A folder", L"Alpha.tar.gz", L"Backup place.lnk",
                                             L"noextension", L"secret.txt", L"zulu.txt"));
}

}  // namespace
}  // namespace bwtest
