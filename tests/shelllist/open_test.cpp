// Opening: folders, shortcuts to directories, files by their default command, and the
// double-click event.
#include <windows.h>

#include <shlobj.h>

#include <functional>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToWide;

// Stands in for the shell's shortcut object in this process while it is registered:
// Resolve runs `during` (as the shell's own search dialog would run a message loop) and
// reports that it found no target.
class ResolvingLink final : public IShellLinkW, public IPersistFile {
public:
    explicit ResolvingLink(std::function<void()> during) : during_(std::move(during)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IShellLinkW)
            *out = static_cast<IShellLinkW*>(this);
        else if (iid == IID_IPersistFile || iid == IID_IPersist)
            *out = static_cast<IPersistFile*>(this);
        else
            return *out = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Resolve(HWND, DWORD) override {
        during_();
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR, DWORD) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE GetPath(LPWSTR, int, WIN32_FIND_DATAW*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDList(PIDLIST_ABSOLUTE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIDList(PCIDLIST_ABSOLUTE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDescription(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDescription(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetArguments(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPWSTR, int, int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCWSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPath(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }

private:
    std::function<void()> during_;
    ULONG refs_ = 1;
};

class ResolvingLinkFactory : public IClassFactory {
public:
    explicit ResolvingLinkFactory(std::function<void()> during) : during_(std::move(during)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return *out = nullptr, E_NOINTERFACE;
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* link = new ResolvingLink(during_);
        const HRESULT hr = link->QueryInterface(iid, out);
        link->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::function<void()> during_;
};

class OpenTest : public ShellListTest {
protected:
    // A file type whose default command leaves a marker beside the file it opens.
    static void RegisterMarkerType() {
        auto set = [](const wchar_t* key, const wchar_t* value) {
            RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value,
                            static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
        };
        set(L".bwopen", L"BwOpen.File");
        set(L"BwOpen.File\\shell\\open\\command",
            L"C:\\windows\\system32\\cmd.exe /c copy \"%1\" \"%1.opened\"");
    }
};

TEST_F(OpenTest, EnterOnAFolderMovesIntoItWithNothingSelected) {
    MakeDir(At(L"sub"));
    MakeFile(At(L"sub\\inside.txt"));
    ShowRoot();
    Select({L"sub"});
    PressKey(List(), VK_RETURN);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), At(L"sub"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"inside.txt"});
    EXPECT_TRUE(list.SelectedIndices().empty());
}

TEST_F(OpenTest, EnterOnAShortcutToADirectoryMovesThere) {
    MakeDir(At(L"target"));
    MakeFile(At(L"target\\found.txt"));
    MakeShortcut(At(L"to target.lnk"), At(L"target"));
    ShowRoot();
    const int row = Row(L"to target.lnk") >= 0 ? Row(L"to target.lnk") : Row(L"to target");
    ASSERT_GE(row, 0);
    Select({ToWide(list.ItemName(row))});
    PressKey(List(), VK_RETURN);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), At(L"target"));
    EXPECT_GE(Row(L"found.txt"), 0);
}

TEST_F(OpenTest, EnterOnFilesCarriesOutTheirDefaultCommand) {
    RegisterMarkerType();
    MakeFile(At(L"one.bwopen"));
    MakeFile(At(L"two.bwopen"));
    MakeFile(At(L"three.bwopen"));
    ShowRoot();
    Select({L"one.bwopen"});
    PressKey(List(), VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"one.bwopen.opened")); }, 20000));
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());

    Select({L"two.bwopen", L"three.bwopen"});
    list.OpenSelection();
    EXPECT_TRUE(PumpUntil(
        [&] { return Exists(At(L"two.bwopen.opened")) && Exists(At(L"three.bwopen.opened")); },
        20000));
}

TEST_F(OpenTest, NothingSelectedOpensNothing) {
    MakeDir(At(L"sub"));
    ShowRoot();
    list.OpenSelection();
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
}

TEST_F(OpenTest, ADoubleClickRaisesOnDblClickAndOpensNothingByItself) {
    MakeDir(At(L"sub"));
    ShowRoot();
    Select({L"sub"});
    int raised = 0;
    list.OnDblClick = [&](bw::TPTShellList* sender) {
        EXPECT_EQ(sender, &list);
        ++raised;
    };
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = List();
    click.hdr.idFrom = GetDlgCtrlID(List());
    click.hdr.code = NM_DBLCLK;
    click.iItem = Row(L"sub");
    SendMessageW(list.Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
}

TEST_F(OpenTest, MouseMovesReachOnMouseMoveInTheListsCoordinates) {
    ShowRoot();
    int x = -1, y = -1;
    list.OnMouseMove = [&](bw::TPTShellList*, unsigned, int mx, int my) { x = mx, y = my; };
    POINT at{30, 40};
    SendMessageW(List(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    MapWindowPoints(List(), list.Handle(), &at, 1);
    EXPECT_EQ(x, at.x);
    EXPECT_EQ(y, at.y);
}

TEST_F(OpenTest, AShortcutWhoseResolvingRefillsTheListStillOpensThatShortcut) {
    // The rows and their identifier lists are replaced while the shortcut resolves (the
    // list moves to another folder); the shortcut is then opened by its default command
    // all the same, and nothing else is.
    RegisterMarkerType();
    MakeFile(At(L"opened.bwopen"));
    MakeFile(At(L"other.bwopen"));
    MakeDir(At(L"sub"));
    for (const wchar_t* name : {L"sub\\one.bwopen", L"sub\\two.bwopen", L"sub\\three.bwopen"})
        MakeFile(At(name));
    MakeShortcut(At(L"to file.lnk"), At(L"opened.bwopen"));
    ShowRoot();
    const int row = Row(L"to file.lnk") >= 0 ? Row(L"to file.lnk") : Row(L"to file");
    ASSERT_GE(row, 0);
    Select({ToWide(list.ItemName(row))});

    DWORD cookie = 0;
    int resolved = 0;
    ResolvingLinkFactory factory([&] {
        ++resolved;
        CoRevokeClassObject(cookie);  // the shell's own object opens the shortcut
        list.Folder.SetPath(bw::ToU16(At(L"sub")));
    });
    ASSERT_EQ(CoRegisterClassObject(CLSID_ShellLink, &factory, CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    list.OpenSelection();
    if (!resolved) CoRevokeClassObject(cookie);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"opened.bwopen.opened")); }, 20000));
    PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(NamesIn(Root()),
              (std::vector<std::wstring>{L"opened.bwopen", L"opened.bwopen.opened", L"other.bwopen",
                                         L"sub", L"to file.lnk"}));
    EXPECT_EQ(NamesIn(At(L"sub")),
              (std::vector<std::wstring>{L"one.bwopen", L"three.bwopen", L"two.bwopen"}));
}

}  // namespace
}  // namespace bwtest
