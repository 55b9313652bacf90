#include "browser_fixture.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>

#include "forms/application.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "windows/shell_list_control.h"
#include "winmain/dialog_answerer.h"

namespace browsertest {
namespace {

// The Hints and About windows live for the whole run, as in the program. They are made
// directly rather than through the application object, so that neither becomes the main
// form: closing them must only hide them.
void MakeInfoWindows() {
    static bool made = false;
    if (made) return;
    made = true;
    bw::Application.Initialize();
    hab = new Thab;  // never destroyed: the process ends with them
    hab->AfterConstruction();
    hp = new Thp;
    hp->AfterConstruction();
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        std::wstring path = folder + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(path);
            RemoveDirectoryW(path.c_str());
        } else {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

void BrowserTest::SetUp() {
    MakeInfoWindows();
    ClearTrash();
    form_ = std::make_unique<TBW1>();
    BW1 = form_.get();
    form_->AfterConstruction();
}

void BrowserTest::TearDown() {
    BW1 = nullptr;
    form_.reset();
    hp->Hide();
    hab->Hide();
}

void BrowserTest::ShowWindow() {
    // The pointer out of the way: a real movement over the list writes the status line.
    SetCursorPos(1270, 1010);
    form_->Show();
    HWND list = w().Find<ShellListControl>("PTShellList1").Handle();
    ASSERT_TRUE(bwtest::PumpUntil([&] { return IsWindowVisible(list) != FALSE; }));
    bwtest::PumpUntil([] { return false; }, 100);  // the first paint and fill
}

std::wstring NewTree() {
    static int next = 0;
    CreateDirectoryW(L"C:\\bwtest", nullptr);
    std::wstring path = L"C:\\bwtest\\t" + std::to_wstring(++next);
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

void WriteFile(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << "cannot write test file";
    DWORD written = 0;
    ::WriteFile(h, "x\r\n", 3, &written, nullptr);
    CloseHandle(h);
}

void MakeFolder(const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Recycle(const std::wstring& path) {
    std::wstring from = path + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ASSERT_EQ(SHFileOperationW(&op), 0) << "cannot recycle test file";
}

std::wstring TrashFolder() {
    const char* unix = std::getenv("BW_TRASH");
    if (!unix || !*unix) return L"";
    std::wstring path = L"\\\\?\\unix";
    for (const char* p = unix; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

std::vector<std::wstring> TrashNames() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((TrashFolder() + L"\\files\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

void FillTrash(const std::vector<std::wstring>& names) {
    std::wstring folder = NewTree();
    for (const std::wstring& name : names) {
        WriteFile(folder + L"\\" + name);
        Recycle(folder + L"\\" + name);
    }
}

void ClearTrash() {
    std::wstring trash = TrashFolder();
    ASSERT_FALSE(trash.empty()) << "BW_TRASH not set: not in the test harness";
    RemoveTree(trash + L"\\files");
    RemoveTree(trash + L"\\info");
}

std::wstring DesktopDirectory() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, path);
    return path;
}

}  // namespace browsertest
