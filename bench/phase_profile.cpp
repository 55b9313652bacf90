#include "phase_profile.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdarg>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "counting_folder.h"
#include "list_host.h"
#include "memory_probe.h"
#include "raw_floor.h"
#include "shelllist/change_watcher.h"
#include "shelllist/file_filter_set.h"
#include "shelllist/folder_ref.h"
#include "shelllist/item_look.h"
#include "shelllist/item_model.h"
#include "shelllist/list_adapter.h"
#include "shelllist/own_column_sort.h"
#include "shelllist/shell_text.h"

namespace bench {

namespace {

FILE* g_out = nullptr;
int g_bareRequests = 0;  // display requests the bare ListView made

void Line(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::printf("%s\n", text);
    if (g_out) std::fprintf(g_out, "%s\n", text);
}

void Cost(const char* what, const CallCost& cost) {
    Line("    %-44s %9lld calls %10.1f ms %9.2f us/call", what, cost.calls, cost.ms,
         cost.PerCallUs());
}

void Phase(const char* what, double ms, int items) {
    Line("    %-52s %18.1f ms %9.2f us/item", what, ms, items ? ms * 1000.0 / items : 0.0);
}

// A phase of the bare ListView, with the display requests it made.
template <class F>
void BarePhase(const char* what, int items, F&& operation) {
    g_bareRequests = 0;
    const double ms = TimeMs(operation);
    char text[128];
    std::snprintf(text, sizeof text, "%s [%d requests]", what, g_bareRequests);
    Phase(text, ms, items);
}

// A bare owner-data ListView host that answers display requests at once, to see what the
// ListView itself costs under this Wine.
LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == LVN_GETDISPINFOW) {
            ++g_bareRequests;
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
            if ((item.mask & LVIF_TEXT) && item.pszText)
                lstrcpynW(item.pszText, L"Item name.dat", item.cchTextMax);
            if (item.mask & LVIF_IMAGE) item.iImage = 0;
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeBareHost() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW type{};
        type.lpfnWndProc = BareProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"BwListBenchBare";
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&type);
        registered = true;
    }
    return CreateWindowExW(0, L"BwListBenchBare", L"bare list", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           188, 185, 680, 500, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// One fresh ListView adapter in a fresh bare host: no icon positions from earlier rows.
struct BareList {
    HWND host = MakeBareHost();
    bw::ListAdapter adapter;
    explicit BareList(DWORD view) {
        const RECT bounds{52, 58, 664, 427};
        adapter.Create(host, 1, bounds, true, true, true, true, true);
        std::vector<bw::ColumnSpec> columns(4);
        columns[0].title = L"Name";
        columns[1].title = L"Size";
        columns[2].title = L"Type";
        columns[3].title = L"Modified";
        adapter.SetColumns(columns);
        adapter.SetView(view);
        PaintNow(host);
    }
    ~BareList() { DestroyWindow(host); }
    HWND Handle() const { return adapter.Handle(); }
    // Where the last row was placed (rows placed on top of each other are not arranged).
    POINT LastPosition(int items) const {
        POINT at{};
        ListView_GetItemPosition(adapter.Handle(), items - 1, &at);
        return at;
    }
};

void ProfileListView(int items) {
    Line("  ListView alone (owner-data, answers at once), %d rows, each case on a fresh list:",
         items);
    {
        BareList list(LVS_ICON);
        BarePhase("icons: SetRows as the list does (count, arrange)", items,
                  [&] { list.adapter.SetRows(items); });
        BarePhase("  then the first paint", items, [&] { PaintNow(list.host); });
        list.adapter.Clear();
        PaintNow(list.host);
        BarePhase("icons: SetRows again, same rows (positions kept)", items,
                  [&] { list.adapter.SetRows(items); });
        BarePhase("  then the first paint", items, [&] { PaintNow(list.host); });
        std::vector<std::size_t> oldToNew(static_cast<std::size_t>(items));
        std::size_t next = 0;
        for (int i = 0; i < items; ++i)
            oldToNew[static_cast<std::size_t>(i)] =
                i == items / 2 ? static_cast<std::size_t>(-1) : next++;
        ListView_SetItemState(list.Handle(), items / 3, LVIS_SELECTED, LVIS_SELECTED);
        BarePhase("icons: RemapRows (-1 row in the middle, +1 at the end) + paint", items, [&] {
            list.adapter.RemapRows(items, oldToNew);
            PaintNow(list.host);
        });
        std::vector<std::size_t> reversed(static_cast<std::size_t>(items));
        for (int i = 0; i < items; ++i)
            reversed[static_cast<std::size_t>(i)] = static_cast<std::size_t>(items - 1 - i);
        BarePhase("icons: ReorderRows (reverse) + paint", items, [&] {
            list.adapter.ReorderRows(reversed);
            PaintNow(list.host);
        });
    }
    {
        BareList list(LVS_ICON);
        HWND lv = list.Handle();
        BarePhase("icons: count + arrange inside WM_SETREDRAW off", items, [&] {
            SendMessageW(lv, WM_SETREDRAW, FALSE, 0);
            ListView_SetItemCountEx(lv, items, 0);
            ListView_Arrange(lv, LVA_DEFAULT);
            SendMessageW(lv, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(lv, nullptr, TRUE);
        });
        BarePhase("  then the first paint", items, [&] { PaintNow(list.host); });
        BarePhase("  a second paint of the whole list", items, [&] {
            InvalidateRect(lv, nullptr, TRUE);
            PaintNow(list.host);
        });
        const POINT last = list.LastPosition(items);
        Line("      last row placed at %ld,%ld", last.x, last.y);
    }
    {
        BareList list(LVS_ICON);
        HWND lv = list.Handle();
        BarePhase("icons: count alone, no arrange", items,
                  [&] { ListView_SetItemCountEx(lv, items, 0); });
        BarePhase("  then the first paint", items, [&] { PaintNow(list.host); });
        const POINT last = list.LastPosition(items);
        Line("      last row placed at %ld,%ld", last.x, last.y);
    }
    {
        BareList list(LVS_REPORT);
        BarePhase("details: SetRows (count)", items, [&] { list.adapter.SetRows(items); });
        BarePhase("  then the first paint", items, [&] { PaintNow(list.host); });
        BarePhase("details: Clear (count 0 + paint)", items, [&] { list.adapter.Clear(); });
        list.adapter.SetRows(items);
        PaintNow(list.host);
        std::vector<std::size_t> oldToNew(static_cast<std::size_t>(items));
        std::size_t next = 0;
        for (int i = 0; i < items; ++i)
            oldToNew[static_cast<std::size_t>(i)] =
                i == items / 2 ? static_cast<std::size_t>(-1) : next++;
        ListView_SetItemState(list.Handle(), items / 3, LVIS_SELECTED, LVIS_SELECTED);
        BarePhase("details: RemapRows (-1 +1) + paint", items, [&] {
            list.adapter.RemapRows(items, oldToNew);
            PaintNow(list.host);
        });
        std::vector<std::size_t> reversed(static_cast<std::size_t>(items));
        for (int i = 0; i < items; ++i)
            reversed[static_cast<std::size_t>(i)] = static_cast<std::size_t>(items - 1 - i);
        BarePhase("details: ReorderRows (reverse) + paint", items, [&] {
            list.adapter.ReorderRows(reversed);
            PaintNow(list.host);
        });
        BarePhase("details: SelectAll + paint", items, [&] {
            list.adapter.SelectAll();
            PaintNow(list.host);
        });
    }
}

// The list's own fill on the real list, split into the refill call and the paint, with
// the display requests answered during each.
void ProfileRealFill(const std::wstring& path, const std::wstring& empty, bw::TViewStyle style,
                     const char* name) {
    auto step = [&](ListHost& host, const char* what, auto operation) {
        host.TimeDispInfo(true);
        host.DispInfo() = {};
        const double fill = TimeMs(operation);
        const auto inFill = host.DispInfo();
        host.DispInfo() = {};
        const double paint = TimeMs([&] { host.Paint(); });
        const auto inPaint = host.DispInfo();
        host.TimeDispInfo(false);
        const int items = host.List().ItemCount();
        Line("  The real list in %s, %s (%d items):", name, what, items);
        Phase("the call", fill, items);
        Line("      display requests inside it: %d text-only, %d with image, %d cells: %.1f ms",
             inFill.textOnly, inFill.withImage, inFill.cells, inFill.ms);
        Phase("then the first paint", paint, items);
        Line("      display requests inside it: %d text-only, %d with image, %d cells: %.1f ms",
             inPaint.textOnly, inPaint.withImage, inPaint.cells, inPaint.ms);
    };
    {
        ListHost fresh;
        fresh.SetStyle(style);
        step(fresh, "opening the folder on a new list (from the Desktop)",
             [&] { fresh.List().Folder.SetPath(bw::ToU16(path)); });
        step(fresh, "a full refill (F5) right after", [&] { fresh.List().Refill(); });
        step(fresh, "another full refill", [&] { fresh.List().Refill(); });
    }
    {
        ListHost host;
        host.SetStyle(style);
        host.Show(empty);
        step(host, "opening the folder from an empty one",
             [&] { host.List().Folder.SetPath(bw::ToU16(path)); });
        step(host, "a full refill (F5) right after", [&] { host.List().Refill(); });
    }
}

void ProfileCalls(IShellFolder* folder, const std::wstring& path,
                  std::vector<bw::ShellItem>& items) {
    Line("  Raw costs per call in this folder:");
    auto* counting = new CountingFolder(folder);
    // Files and folders cost differently (a file's display name asks whether to hide its
    // extension), and folders sort first: sample each kind on its own.
    std::vector<bw::ShellItem*> files, folders;
    for (auto& item : items) (item.IsFolder() ? folders : files).push_back(&item);
    auto names = [&](const std::vector<bw::ShellItem*>& sample, const char* kind) {
        counting->costs.Clear();
        for (std::size_t i = 0; i < std::min<std::size_t>(sample.size(), 200); ++i) {
            PCUITEMID_CHILD child = sample[i]->id;
            STRRET name{};
            if (SUCCEEDED(counting->GetDisplayNameOf(child, SHGDN_INFOLDER, &name)))
                bw::TakeStrRet(name, child);
            if (SUCCEEDED(
                    counting->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)))
                bw::TakeStrRet(name, child);
        }
        char what[96];
        std::snprintf(what, sizeof what, "GetDisplayNameOf(SHGDN_INFOLDER), %s", kind);
        Cost(what, counting->costs.displayName);
        std::snprintf(what, sizeof what, "GetDisplayNameOf(INFOLDER|FORPARSING), %s", kind);
        Cost(what, counting->costs.parsingName);
    };
    names(files, "files");
    names(folders, "folders");
    counting->costs.Clear();
    for (std::size_t i = 1; i < items.size(); ++i)
        counting->CompareIDs(0, items[i - 1].id, items[i].id);
    Cost("CompareIDs(column 0), neighbours", counting->costs.compareIds);
    counting->costs.compareIds = {};
    for (std::size_t i = 1; i < items.size(); ++i)
        counting->CompareIDs(1, items[i - 1].id, items[i].id);
    Cost("CompareIDs(column 1), neighbours", counting->costs.compareIds);
    counting->Release();

    CallCost findData, mapIcon, fileInfoPath, fileInfoType, lcmap;
    for (auto& item : items) {
        WIN32_FIND_DATAW data;
        const double start = NowMs();
        SHGetDataFromIDListW(folder, item.id, SHGDFIL_FINDDATA, &data, sizeof data);
        findData.ms += NowMs() - start;
        ++findData.calls;
    }
    Cost("SHGetDataFromIDListW(FINDDATA)", findData);
    for (std::size_t i = 0; i < std::min<std::size_t>(files.size(), 20); ++i) {
        const double start = NowMs();
        SHMapPIDLToSystemImageListIndex(folder, files[i]->id, nullptr);
        mapIcon.ms += NowMs() - start;
        ++mapIcon.calls;
    }
    Cost("SHMapPIDLToSystemImageListIndex, files", mapIcon);
    for (std::size_t i = 0; i < std::min<std::size_t>(files.size(), 3); ++i) {
        SHFILEINFOW info{};
        const std::wstring full = path + L"\\" + bw::ItemKey(folder, *files[i]);
        const double start = NowMs();
        SHGetFileInfoW(full.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        fileInfoPath.ms += NowMs() - start;
        ++fileInfoPath.calls;
    }
    Cost("SHGetFileInfoW(full path, SYSICONINDEX)", fileInfoPath);
    for (std::size_t i = 0; i < std::min<std::size_t>(files.size(), 200); ++i) {
        SHFILEINFOW info{};
        const std::wstring name = bw::ItemKey(folder, *files[i]);
        const double start = NowMs();
        SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
        fileInfoType.ms += NowMs() - start;
        ++fileInfoType.calls;
    }
    Cost("SHGetFileInfoW(name, USEFILEATTRIBUTES)", fileInfoType);
    for (auto& item : items) {
        const std::wstring name = bw::ItemKey(folder, item);
        const double start = NowMs();
        const int bytes =
            LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.c_str(),
                         static_cast<int>(name.size()), nullptr, 0);
        std::string key(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
        if (bytes > 0)
            LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.c_str(),
                         static_cast<int>(name.size()), reinterpret_cast<wchar_t*>(key.data()),
                         bytes);
        lcmap.ms += NowMs() - start;
        ++lcmap.calls;
    }
    Cost("LCMapStringW(SORTKEY) x2 (size, then key)", lcmap);
}

void ProfileLook(IShellFolder* folder, std::vector<bw::ShellItem>& items) {
    auto* counting = new CountingFolder(folder);
    bw::ItemLook look;
    look.SetFolder(bw::ComPtr<IShellFolder>::Adopt(counting), true, GetDesktopWindow());
    // The first screen is folders when the folder holds more than a screenful of them.
    for (const bool wantFolders : {true, false}) {
        std::vector<bw::ShellItem*> rows;
        for (auto& item : items)
            if (item.IsFolder() == wantFolders && rows.size() < 60) rows.push_back(&item);
        if (rows.empty()) continue;
        double names = 0, icons = 0, cells = 0;
        for (auto* item : rows) {
            names += TimeMs([&] { look.DisplayName(*item); });
            icons += TimeMs([&] { look.Icon(*item); });
            cells += TimeMs([&] {
                for (int column = 1; column < static_cast<int>(look.Columns().size()); ++column)
                    look.Cell(*item, column);
            });
            item->ForgetLook();
        }
        const double n = static_cast<double>(rows.size());
        Line(
            "  The list's look of %d %s rows: display names %.1f ms, icons %.1f ms, details cells "
            "%.1f ms (%.3f / %.3f / %.3f ms per row)",
            static_cast<int>(rows.size()), wantFolders ? "folder" : "file", names, icons, cells,
            names / n, icons / n, cells / n);
    }
}

// `keys`: the items' names in their present (walk) order, as a fill has them.
void ProfileSorts(IShellFolder* folder, std::vector<bw::ShellItem>& items,
                  const bw::KeyBlock& keys) {
    const int n = static_cast<int>(items.size());
    Line("  Sorting (%d items), the folder's comparisons counted:", n);
    auto* counting = new CountingFolder(folder);
    auto run = [&](const char* what, auto sort) {
        counting->costs.Clear();
        const double ms = TimeMs(sort);
        Line("    %-44s %10.1f ms, CompareIDs %lld calls %.1f ms (%.2f us/call), other %.1f ms",
             what, ms, counting->costs.compareIds.calls, counting->costs.compareIds.ms,
             counting->costs.compareIds.PerCallUs(), ms - counting->costs.compareIds.ms);
    };
    // The walk's own order first, as a refill finds it.
    run("SortItems(name), walk order, names known",
        [&] { bw::SortItems(items, counting, 0, false, true, &keys); });
    run("SortItems(name), already sorted", [&] { bw::SortItems(items, counting, 0, false, true); });
    run("SortItems(name, descending), from ascending",
        [&] { bw::SortItems(items, counting, 0, true, false); });
    bw::SortItems(items, counting, 0, false, true);

    bw::ItemLook look;
    counting->AddRef();
    look.SetFolder(bw::ComPtr<IShellFolder>::Adopt(counting), true, GetDesktopWindow());
    const char* names[] = {"", "SortByOwnColumn(Size), from name order",
                           "SortByOwnColumn(Type), from name order",
                           "SortByOwnColumn(Modified), from name order"};
    for (int column = 1; column <= 3; ++column) {
        run(names[column], [&] { bw::SortByOwnColumn(items, counting, look, column, false); });
        bw::SortItems(items, counting, 0, false, true);
    }
    for (auto& item : items) item.ForgetLook();
    counting->Release();
}

int ProfileFill(const std::wstring& path) {
    PIDLIST_ABSOLUTE pidl = ParseFolder(path);
    if (!pidl) {
        Line("  cannot parse the folder");
        return 0;
    }
    bw::ComPtr<IShellFolder> folder;
    const double bind = TimeMs([&] { folder = bw::BindFolder(pidl); });
    std::wstring fsPath;
    const double fsPathMs = TimeMs([&] { fsPath = bw::FileSystemPath(pidl); });

    auto* counting = new CountingFolder(folder.Get());
    bw::Enumeration found;
    const double enumerate = TimeMs([&] {
        const bw::FilterSet none(fsPath, u"");
        found = bw::EnumerateFolder(counting, nullptr, none, true);
    });
    const int n = static_cast<int>(found.items.size());
    Line("  The list's fill, phase by phase (%d items):", n);
    Phase("BindFolder", bind, n);
    Phase("FileSystemPath", fsPathMs, n);
    Phase("EnumerateFolder (no filter)", enumerate, n);
    Cost("  of which EnumObjects()", counting->costs.enumObjects);
    Cost("  of which GetAttributesOf", counting->costs.attributes);
    Cost("  of which GetDisplayNameOf(parsing name)", counting->costs.parsingName);
    Line("      %-42s %26.1f ms", "  of which Next() and the item vector",
         enumerate - counting->costs.enumObjects.ms - counting->costs.attributes.ms -
             counting->costs.parsingName.ms);
    const double walk = TimeMs([&] { RawWalk(pidl); });
    const double walkNames = TimeMs([&] { RawWalkWithNames(pidl); });
    Phase("raw walk + attributes (the floor)", walk, n);
    Phase("raw walk + attributes + parsing names", walkNames, n);

    counting->costs.Clear();
    const double filtered = TimeMs([&] {
        const bw::FilterSet txt(fsPath, u"*.TXT");
        bw::EnumerateFolder(counting, nullptr, txt, true);
    });
    const double filterSet = TimeMs([&] { const bw::FilterSet txt(fsPath, u"*.TXT"); });
    const double wildcard = TimeMs([&] { RawWildcard(fsPath, L"*.TXT"); });
    Phase("FilterSet(*.TXT) alone", filterSet, n);
    Phase("raw wildcard search *.TXT", wildcard, n);
    Phase("FilterSet + EnumerateFolder with it", filtered, n);

    // The partial refresh's merge: the same listing with one item gone and one new.
    {
        bw::Enumeration listing = bw::EnumerateFolder(folder.Get(), nullptr, bw::FilterSet(), true);
        std::vector<bw::ShellItem> listed = found.items;
        bw::Enumeration again;
        for (std::size_t i = 0; i < listing.items.size(); ++i) {
            if (i == listing.items.size() / 2) continue;
            again.items.push_back(std::move(listing.items[i]));
            again.keys.Add(listing.keys[i]);
        }
        if (!again.items.empty()) {
            bw::ShellItem extra;
            extra.id = again.items.front().id;
            const std::wstring name = L"A new file that was not there.dat";
            extra.keyHash = bw::KeyHashOf(name);
            again.items.push_back(std::move(extra));
            again.keys.Add(name);
        }
        bw::IdPool listedIds;
        const double merge = TimeMs(
            [&] { bw::MergeRefresh(listed, listedIds, std::move(again), folder.Get()); });
        Phase("MergeRefresh (-1 +1)", merge, n);
    }
    {
        bw::ChangeWatcher watcher;
        HWND sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    nullptr, nullptr);
        watcher.Watch(fsPath, sink, WM_APP);
        const double restart = TimeMs([&] {
            watcher.Stop();
            watcher.Watch(fsPath, sink, WM_APP);
        });
        watcher.Stop();
        DestroyWindow(sink);
        Phase("change watcher restart (Stop + Watch)", restart, 0);
    }
    counting->Release();

    ProfileSorts(folder.Get(), found.items, found.keys);
    ProfileLook(folder.Get(), found.items);
    ProfileCalls(folder.Get(), fsPath, found.items);

    // Memory of the items as the list keeps them.
    double keyChars = 0, idBytes = 0;
    for (std::size_t i = 0; i < found.items.size(); ++i) {
        keyChars += static_cast<double>(found.keys[i].size());
        idBytes += ILGetSize(found.items[i].id);
    }
    Line("  Memory of the items as the list keeps them:");
    Line(
        "    sizeof(ShellItem) %u B (the key is not kept: %.1f characters on average while "
        "listing); identifier list %.1f B on average",
        static_cast<unsigned>(sizeof(bw::ShellItem)), keyChars / n, idBytes / n);
    {
        const double before = CommittedPrivate();
        std::vector<void*> blocks(100000);
        for (auto& block : blocks) block = CoTaskMemAlloc(static_cast<SIZE_T>(idBytes / n));
        const double after = CommittedPrivate();
        for (auto* block : blocks) CoTaskMemFree(block);
        Line(
            "    CoTaskMemAlloc of %.0f B costs %.1f B committed per block (heap overhead "
            "included)",
            idBytes / n, (after - before) / 100000.0);
    }
    found.items.clear();
    CoTaskMemFree(pidl);
    return n;
}

}  // namespace

void ProfileFolder(const std::wstring& path, const std::wstring& empty, FILE* out) {
    g_out = out;
    const std::string narrow(path.begin(), path.end());
    Line("");
    Line("== Profile of %s ==", narrow.c_str());
    ProfileListView(ProfileFill(path));
    ProfileRealFill(path, empty, bw::vsIcon, "large icons");
    ProfileRealFill(path, empty, bw::vsReport, "details");
    if (out) std::fflush(out);
    std::fflush(stdout);
    g_out = nullptr;
}

}  // namespace bench
