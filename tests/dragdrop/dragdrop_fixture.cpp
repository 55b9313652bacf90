#include "dragdrop_fixture.h"

#include <commctrl.h>

#include "shelllist/data_object.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_text.h"

namespace bwtest {

std::vector<std::wstring> ClipboardFiles() {
    bw::ComPtr<IDataObject> data;
    if (FAILED(OleGetClipboard(data.Put())) || !data) return {};
    return bw::DroppedFiles(data.Get());
}

void RightClickAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, input, sizeof(INPUT));
}

bw::ComPtr<IDataObject> FilesData(const std::wstring& directory,
                                  const std::vector<std::wstring>& names) {
    auto id = bw::ParseShellPath(directory);
    if (!id) return {};
    auto folder = bw::BindFolder(id->Get());
    std::vector<bw::ChildIdList> items;
    for (auto name : names) {
        bw::RelativeIdList parsed;
        if (FAILED(folder->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, parsed.Put(),
                                            nullptr)))
            return {};
        items.push_back(bw::AdoptChild(parsed.Release()));
    }
    return bw::MakeDragData(nullptr, folder.Get(), items);
}

DWORD DropAt(IDropTarget* target, IDataObject* data, POINT screen, DWORD keys, DWORD allowed) {
    const POINTL at{screen.x, screen.y};
    DWORD effect = allowed;
    target->DragEnter(data, keys, at, &effect);
    effect = allowed;
    target->DragOver(keys, at, &effect);
    if (effect == DROPEFFECT_NONE) {
        target->DragLeave();
        return DROPEFFECT_NONE;
    }
    effect = allowed;
    target->Drop(data, keys & ~(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON), at, &effect);
    return effect;
}

void DragDropTest::SetUp() {
    // Each test starts with nothing on the clipboard.
    OleSetClipboard(nullptr);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    ListHostTest::SetUp();
}

void DragDropTest::TearDown() {
    ListHostTest::TearDown();
    EXPECT_THAT(RaisedErrors::Messages(), ::testing::IsEmpty());
    EXPECT_EQ(RaisedErrors::Aborts(), 0);
}

void DragDropTest::Show(const std::wstring& path) {
    list.Folder.SetPath(bw::ToU16(path));
    ASSERT_EQ(bw::ToWide(list.Folder.GetPath()), path);
}

POINT DragDropTest::EmptySpace() const {
    RECT client{};
    GetClientRect(View(), &client);
    POINT at{client.right - 80, client.bottom - 60};
    ClientToScreen(View(), &at);
    return at;
}

POINT DragDropTest::OnItem(const std::wstring& name) const {
    const int row = Row(name);
    EXPECT_GE(row, 0) << Narrow(name) << " is not listed";
    RECT icon{};
    icon.left = LVIR_ICON;
    SendMessageW(View(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&icon));
    POINT at{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    ClientToScreen(View(), &at);
    return at;
}

}  // namespace bwtest
