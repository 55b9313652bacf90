#include "rel_files.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "winmain/dialog_answerer.h"

namespace reltest {

std::string Printable(const std::wstring& text, std::size_t limit) {
    std::string out;
    for (wchar_t c : text.substr(0, limit)) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char code[12];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        }
    }
    if (text.size() > limit) out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

void NoteFault(const std::string& what) { std::printf("fault injected: %s\n", what.c_str()); }

std::wstring NewRoot(const std::wstring& name) {
    CreateDirectoryW(L"C:\\bwrel", nullptr);
    const std::wstring root = L"C:\\bwrel\\" + name;
    RemoveTree(root);
    CreateDirectoryW(root.c_str(), nullptr);
    return root;
}

void MakeFile(const std::wstring& path, const std::string& content) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make " << Utf8(path);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

void MakeDir(const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }

std::string ReadText(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    char buffer[4096];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

void RemoveTree(const std::wstring& path) {
    if (!Exists(path)) return;
    // From the Unix side: Wine will not remove a folder that some handle still watches,
    // and a test may have left modes that a Windows program cannot undo.
    RunUnix("chmod -R u+rwx " + ShellQuote(UnixPath(path)) + " 2>/dev/null; rm -rf " +
            ShellQuote(UnixPath(path)));
}

std::set<std::wstring> DiskNames(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.insert(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

namespace {
void CollectTree(const std::wstring& root, const std::wstring& relative,
                 std::set<std::wstring>& out) {
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    for (const std::wstring& name : DiskNames(folder)) {
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        out.insert(path);
        const DWORD attributes = GetFileAttributesW((root + L"\\" + path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            CollectTree(root, path, out);
    }
}
}  // namespace

std::set<std::wstring> TreeNames(const std::wstring& root) {
    std::set<std::wstring> names;
    CollectTree(root, L"", names);
    return names;
}

std::string UnixPath(const std::wstring& windowsPath) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    static const auto convert = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert) return {};
    char* name = convert(windowsPath.c_str());
    if (!name) return {};
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool RunUnix(const std::string& script, DWORD timeoutMs) {
    static int next = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring marker = std::wstring(temp) + L"bwrel-unix-" +
                                std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++next);
    DeleteFileW(marker.c_str());
    // The marker's Unix path is only known once the file exists: make it, then let the
    // script remove it at its end.
    CloseHandle(CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const std::string full =
        "{ " + script + "; } </dev/null >/dev/null 2>&1; rm -f " + ShellQuote(UnixPath(marker));
    const std::wstring wide(full.begin(), full.end());
    // Wine hands the rest of the command line to the Unix program as its arguments.
    std::wstring command = L"\\\\?\\unix\\bin\\sh -c \"" + wide + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        DeleteFileW(marker.c_str());
        return false;
    }
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return bwtest::PumpUntil([&] { return !Exists(marker); }, timeoutMs);
}

std::wstring TrashFolder() {
    const char* unix = std::getenv("BW_TRASH");
    if (!unix || !*unix) return L"";
    std::wstring path = L"\\\\?\\unix";
    for (const char* p = unix; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

std::set<std::wstring> TrashNames() { return DiskNames(TrashFolder() + L"\\files"); }

void ClearTrash() {
    const char* unix = std::getenv("BW_TRASH");
    ASSERT_TRUE(unix && *unix) << "BW_TRASH not set: not in the test harness";
    // The entries only: Wine makes the trash's two folders once a process and, should they
    // vanish, goes on "recycling" into nothing (the file stays where it was, no error).
    RunUnix("find " + ShellQuote(std::string(unix) + "/files") + " " +
            ShellQuote(std::string(unix) + "/info") + " -mindepth 1 -maxdepth 1 -exec rm -rf {} +");
}

void Recycle(const std::wstring& path) {
    std::wstring from = path + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ASSERT_EQ(SHFileOperationW(&op), 0) << "cannot recycle " << Utf8(path);
}

}  // namespace reltest
