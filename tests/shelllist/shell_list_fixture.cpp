#include "shell_list_fixture.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "core/errors.h"
#include "shelllist/com_ptr.h"
#include "shelllist/shell_text.h"

namespace bwtest {

void MakeFile(const std::wstring& path, DWORD size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE)
        << "cannot make " << std::string(path.begin(), path.end());
    std::string bytes(size, 'x');
    DWORD written = 0;
    if (size) WriteFile(file, bytes.data(), size, &written, nullptr);
    CloseHandle(file);
}

void MakeDir(const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }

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

std::wstring ReadFileText(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    char buffer[4096];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::wstring(buffer, buffer + read);
}

std::wstring DesktopDirectory() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, path);
    return path;
}

std::wstring TrashFiles() {
    const char* trash = getenv("BW_TRASH");
    if (!trash) return {};
    std::wstring path = L"\\\\?\\unix";
    for (const char* c = trash; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path + L"\\files";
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

void PressKey(HWND window, UINT vk, bool ctrl, bool shift, bool alt) {
    BYTE saved[256], keys[256];
    GetKeyboardState(saved);
    std::copy(std::begin(saved), std::end(saved), keys);
    auto set = [&](int key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_CONTROL, ctrl), set(VK_LCONTROL, ctrl), set(VK_RCONTROL, false);
    set(VK_SHIFT, shift), set(VK_LSHIFT, shift), set(VK_RSHIFT, false);
    set(VK_MENU, alt), set(VK_LMENU, alt), set(VK_RMENU, false);
    SetKeyboardState(keys);
    SetFocus(window);
    const UINT down = (alt || vk == VK_F10) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    SendMessageW(window, down, vk, 1);
    SetKeyboardState(saved);
}

std::vector<std::wstring>& RaisedErrors::Messages() {
    static std::vector<std::wstring> messages;
    return messages;
}
int& RaisedErrors::Aborts() {
    static int aborts = 0;
    return aborts;
}
void RaisedErrors::Install() {
    bw::SetExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const bw::Error& e) {
            Messages().push_back(bw::ToWide(e.message()));
        } catch (const bw::Abort&) {
            ++Aborts();
        } catch (...) {
            Messages().push_back(L"(unknown exception)");
        }
    });
}
void RaisedErrors::Clear() {
    Messages().clear();
    Aborts() = 0;
}

namespace {
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

void ShellListTest::SetUp() {
    RaisedErrors::Install();
    RaisedErrors::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    MakeDir(L"C:\\bwtest");
    root_ = L"C:\\bwtest\\" + std::wstring(name.begin(), name.end());
    RemoveTree(root_);
    MakeDir(root_);

    static bool registered = false;
    if (!registered) {
        WNDCLASSW type{};
        type.lpfnWndProc = HostProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"BwShellListTestHost";
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&type);
        registered = true;
    }
    host = CreateWindowExW(0, L"BwShellListTestHost", L"Shell list test",
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 188, 185, 680, 500, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(host);
    list.Create(host, 52, 58, 612, 369);
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    // The list fills itself once its window is first shown.
    ASSERT_TRUE(PumpUntil([&] { return list.ShownFolder() != nullptr; }, 10000));
}

void ShellListTest::TearDown() {
    if (host) DestroyWindow(host);
    host = nullptr;
    PumpUntil([] { return true; }, 0);
    RemoveTree(root_);
}

std::vector<std::wstring> ShellListTest::Names() const {
    std::vector<std::wstring> names;
    for (int i = 0; i < list.ItemCount(); ++i) names.push_back(bw::ToWide(list.ItemName(i)));
    return names;
}

int ShellListTest::Row(const std::wstring& name) const {
    const auto names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void ShellListTest::ShowRoot() {
    list.Folder.SetPath(bw::ToU16(root_));
    ASSERT_EQ(list.Folder.GetPath(), bw::ToU16(root_));
}

void ShellListTest::Select(const std::vector<std::wstring>& names) {
    ListView_SetItemState(List(), -1, 0, LVIS_SELECTED);
    for (const auto& name : names) {
        const int row = Row(name);
        ASSERT_GE(row, 0) << std::string(name.begin(), name.end()) << " is not listed";
        ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
}

bool ShellListTest::WaitForNames(const std::vector<std::wstring>& expected, DWORD ms) {
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    return PumpUntil(
        [&] {
            auto names = Names();
            std::sort(names.begin(), names.end());
            return names == sorted;
        },
        ms);
}

}  // namespace bwtest
