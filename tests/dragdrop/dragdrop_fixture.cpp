#include "dragdrop_fixture.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "core/errors.h"
#include "shelllist/com_ptr.h"
#include "shelllist/context_menu.h"
#include "shelllist/data_object.h"
#include "shelllist/drop_target.h"
#include "shelllist/folder_ref.h"
#include "shelllist/shell_text.h"

namespace bwtest {

void MakeFile(const std::wstring& path, const char* text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make " << Narrow(path);
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
}

void MakeDir(const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }

std::wstring ReadText(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    char bytes[1024];
    DWORD read = 0;
    ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    return std::wstring(bytes, bytes + read);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveTree(const std::wstring& path) {
    if (!Exists(path)) return;
    std::wstring from = path;
    from += L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    SHFileOperationW(&operation);
}

void MakeShortcut(const std::wstring& link, const std::wstring& target) {
    bw::ComPtr<IShellLinkW> shortcut;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_PPV_ARGS(shortcut.Put()))));
    shortcut->SetPath(target.c_str());
    auto file = shortcut.As<IPersistFile>();
    ASSERT_TRUE(file);
    ASSERT_TRUE(SUCCEEDED(file->Save(link.c_str(), TRUE)));
}

std::wstring TrashFiles() {
    const char* trash = getenv("BW_TRASH");
    if (!trash) return {};
    std::wstring path = L"\\\\?\\unix";
    for (const char* c = trash; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path + L"\\files";
}

std::vector<std::wstring> NamesIn(const std::wstring& directory) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L".."))
            names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::vector<std::wstring> ClipboardFiles() {
    bw::ComPtr<IDataObject> data;
    if (FAILED(OleGetClipboard(data.Put())) || !data) return {};
    return bw::DroppedFiles(data.Get());
}

void PressKey(HWND window, UINT vk, bool shift) {
    BYTE saved[256], keys[256];
    GetKeyboardState(saved);
    std::copy(std::begin(saved), std::end(saved), keys);
    for (int key : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU, VK_RSHIFT})
        keys[key] = 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SetFocus(window);
    SendMessageW(window, vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1);
    SetKeyboardState(saved);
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

namespace {

struct MenuSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM param) {
    wchar_t type[32] = {};
    GetClassNameW(window, type, 32);
    if (wcscmp(type, L"#32768") == 0 && IsWindowVisible(window)) {
        reinterpret_cast<MenuSearch*>(param)->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

MenuDriver::MenuDriver(std::vector<Key> keys, DWORD guiThread)
    : keys_(std::move(keys)), thread_(guiThread) {
    worker_ = std::thread([this] {
        for (int waited = 0; waited < 10000 && !stop_; waited += 20) {
            MenuSearch search;
            EnumThreadWindows(thread_, FindMenuWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found) {
                GetWindowRect(search.found, &where_);
                seen_ = true;
                for (const Key& key : keys_) {
                    PostMessageW(search.found, key.message, key.code, 0);
                    Sleep(30);
                }
                return;
            }
            Sleep(20);
        }
    });
}

MenuDriver::~MenuDriver() {
    stop_ = true;
    worker_.join();
}

std::vector<std::wstring>& RaisedErrors::Messages() {
    static std::vector<std::wstring> messages;
    return messages;
}

void RaisedErrors::Install() {
    bw::SetExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const bw::Error& e) {
            Messages().push_back(bw::ToWide(e.message()));
        } catch (const bw::Abort&) {
            Messages().push_back(L"(abort)");
        } catch (...) {
            Messages().push_back(L"(unknown exception)");
        }
    });
}

namespace {
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

void DragDropTest::SetUp() {
    RaisedErrors::Install();
    RaisedErrors::Messages().clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    MakeDir(L"C:\\bwdnd");
    root_ = L"C:\\bwdnd\\" + std::wstring(name.begin(), name.end());
    RemoveTree(root_);
    MakeDir(root_);
    // Each test starts with nothing on the clipboard.
    OleSetClipboard(nullptr);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }

    static bool registered = false;
    if (!registered) {
        WNDCLASSW type{};
        type.lpfnWndProc = HostProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"BwDragDropTestHost";
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&type);
        registered = true;
    }
    host = CreateWindowExW(0, L"BwDragDropTestHost", L"Drag and drop test",
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 188, 185, 680, 500, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(host);
    list.Create(host, 52, 58, 612, 369);
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    ASSERT_TRUE(PumpUntil([&] { return list.ShownFolder() != nullptr; }, 10000));
}

void DragDropTest::TearDown() {
    if (host) DestroyWindow(host);
    host = nullptr;
    PumpUntil([] { return true; }, 0);
    RemoveTree(root_);
    EXPECT_THAT(RaisedErrors::Messages(), ::testing::IsEmpty());
}

int DragDropTest::Row(const std::wstring& name) const {
    for (int i = 0; i < list.ItemCount(); ++i)
        if (bw::ToWide(list.ItemName(i)) == name) return i;
    return -1;
}

void DragDropTest::Show(const std::wstring& path) {
    list.Folder.SetPath(bw::ToU16(path));
    ASSERT_EQ(bw::ToWide(list.Folder.GetPath()), path);
}

void DragDropTest::Select(const std::vector<std::wstring>& names) {
    ListView_SetItemState(View(), -1, 0, LVIS_SELECTED);
    for (const auto& name : names) {
        const int row = Row(name);
        ASSERT_GE(row, 0) << Narrow(name) << " is not listed";
        ListView_SetItemState(View(), row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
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
