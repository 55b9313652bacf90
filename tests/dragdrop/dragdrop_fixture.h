#pragma once
// A shell list with its context menu and drag and drop in a top-level test window, over a
// temporary folder tree under C:\, and what the tests need around it.
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shelllist/com_ptr.h"
#include "shelllist/shell_list.h"
#include "winmain/dialog_answerer.h"

namespace bwtest {

void MakeFile(const std::wstring& path, const char* text = "data");
void MakeDir(const std::wstring& path);
std::wstring ReadText(const std::wstring& path);  // a short ANSI text file
bool Exists(const std::wstring& path);
void RemoveTree(const std::wstring& path);  // for good, no confirmation
void MakeShortcut(const std::wstring& link, const std::wstring& target);
// The trash's files folder ($BW_TRASH/files) as Windows reaches it.
std::wstring TrashFiles();
// The names in a directory, sorted.
std::vector<std::wstring> NamesIn(const std::wstring& directory);
std::string Narrow(const std::wstring& text);

// The files on the clipboard's file drop list.
std::vector<std::wstring> ClipboardFiles();

// Sends a key to a window as the keyboard would, with exactly these modifiers down.
void PressKey(HWND window, UINT vk, bool shift = false);
// A real right-click (mouse input) at a screen point.
void RightClickAt(POINT screen);

// Data as a drag of these files of a directory carries it (built as the list builds it).
bw::ComPtr<IDataObject> FilesData(const std::wstring& directory,
                                  const std::vector<std::wstring>& names);
// Drags the data over a drop target to the point and lets go: DragEnter and DragOver with
// the keys (buttons included), Drop with the buttons released. The effect of the drop.
DWORD DropAt(IDropTarget* target, IDataObject* data, POINT screen, DWORD keys,
             DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

// Waits on a second thread for the calling thread's popup menu, notes where it shows, and
// then posts it the given keys (WM_KEYDOWN for virtual keys, WM_CHAR for the letters
// given as chars).
class MenuDriver {
public:
    struct Key {
        UINT message;
        WPARAM code;
    };
    static Key Char(wchar_t c) { return {WM_CHAR, static_cast<WPARAM>(c)}; }
    static Key Down(UINT vk) { return {WM_KEYDOWN, vk}; }

    explicit MenuDriver(std::vector<Key> keys, DWORD guiThread = GetCurrentThreadId());
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    bool Seen() const { return seen_; }
    RECT Where() const { return where_; }

private:
    std::vector<Key> keys_;
    DWORD thread_;
    std::atomic<bool> seen_{false};
    std::atomic<bool> stop_{false};
    RECT where_{};
    std::thread worker_;
};

// Everything raised inside the list's window procedures lands here.
struct RaisedErrors {
    static std::vector<std::wstring>& Messages();
    static void Install();
};

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own folder, C:\bwdnd\<test name>, made empty.
    const std::wstring& Root() const { return root_; }
    std::wstring At(const std::wstring& relative) const { return root_ + L"\\" + relative; }
    HWND View() const { return list.ListViewHandle(); }
    int Row(const std::wstring& name) const;  // -1 when not listed
    // Shows a folder by path and waits until it is listed.
    void Show(const std::wstring& path);
    void Select(const std::vector<std::wstring>& names);
    // A screen point on the list's empty space, and on an item's icon.
    POINT EmptySpace() const;
    POINT OnItem(const std::wstring& name) const;

    HWND host = nullptr;
    bw::TPTShellList list;

private:
    std::wstring root_;
};

}  // namespace bwtest
