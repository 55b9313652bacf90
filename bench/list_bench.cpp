// The shell list view's benchmark on large folders: for each folder size, the list's full
// refill, partial refresh, filter refill and header-click sorts against the raw shell and
// file-system calls in the same process; start-up of the real program against a minimal
// window; memory per item in a fresh process. Prints a table, writes it as CSV, and
// profiles where the time goes.
//
//   list_bench --root C:\bwbench --sizes 1000,10000,100000 --reps 5 --big-reps 7
//              --csv C:\bwbench\latest.csv --profile C:\bwbench\profile.txt
//              --app C:\bin\Binwise.exe --minwin C:\bin\minwin.exe
// The folders root\n<size> (files and some folders) and root\empty must exist.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "bench_table.h"
#include "core/errors.h"
#include "list_host.h"
#include "memory_probe.h"
#include "phase_profile.h"
#include "raw_floor.h"
#include "shelllist/shell_text.h"
#include "startup_probe.h"

namespace bench {
namespace {

constexpr double kFillTarget = 1.5, kRefreshTarget = 1.2, kFilterTarget = 1.5;
constexpr double kSortTargetMs = 1000, kStartupTarget = 1.3, kMemoryTarget = 64;

struct Options {
    std::wstring root = L"C:\\bwbench";
    std::vector<int> sizes{1000, 10000, 100000};
    int reps = 5;
    int bigReps = 7;  // at 100,000 and more
    std::wstring csv, profile, app, minwin, appSymbols, steps;
    std::vector<int> profileSizes{10000, 100000};
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// What the folder holds on disk, counted by the file system.
struct OnDisk {
    int files = 0, folders = 0, txt = 0;
    std::vector<std::wstring> fileNames;
};

OnDisk CountOnDisk(const std::wstring& path) {
    OnDisk disk;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return disk;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ++disk.folders;
        } else {
            ++disk.files;
            disk.fileNames.push_back(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    disk.txt = RawWildcard(path, L"*.TXT");
    return disk;
}

void Check(bool ok, const char* what, int got, int wanted) {
    if (!ok) std::printf("  WARNING: %s: %d items listed, %d expected\n", what, got, wanted);
}

class SizeRun {
public:
    SizeRun(Table& table, const std::wstring& path, const std::wstring& empty, int reps)
        : table_(table), path_(path), empty_(empty), reps_(reps), disk_(CountOnDisk(path)) {
        pidl_ = ParseFolder(path);
        n_ = disk_.files + disk_.folders;
    }
    ~SizeRun() { CoTaskMemFree(pidl_); }

    void Run() {
        std::printf("folder %s: %d files (%d *.TXT), %d folders; %d repetitions\n",
                    Narrow(path_).c_str(), disk_.files, disk_.txt, disk_.folders, reps_);
        std::fflush(stdout);
        ListHost host;
        host.SetStyle(bw::vsIcon);
        host.Show(path_);  // the first fill is not counted: it warms the caches
        Check(host.List().ItemCount() == n_, "first fill", host.List().ItemCount(), n_);
        MeasureOpening(host, "open_icon", "open the folder, large icons");

        std::vector<double> walk, fill, fillFloor;
        for (int r = 0; r < reps_; ++r) {
            fillFloor.push_back(TimeMs([&] { RawWalk(pidl_); }));
            fill.push_back(host.TimeRefill());
        }
        walk.insert(walk.end(), fillFloor.begin(), fillFloor.end());
        Check(host.List().ItemCount() == n_, "refill", host.List().ItemCount(), n_);
        Add("fill_icon", "full refill (F5), large icons", fill, fillFloor, kFillTarget);

        std::vector<double> refresh, refreshFloor;
        for (int r = 0; r < reps_; ++r) {
            ChangeFromOutside(r);
            refreshFloor.push_back(TimeMs([&] { RawWalk(pidl_); }));
            refresh.push_back(host.TimeRefresh());
            Check(host.List().ItemCount() == n_, "partial refresh", host.List().ItemCount(), n_);
        }
        walk.insert(walk.end(), refreshFloor.begin(), refreshFloor.end());
        Add("refresh", "partial refresh (+1 -1 file), icons", refresh, refreshFloor,
            kRefreshTarget);

        disk_ = CountOnDisk(path_);  // the refresh rounds changed it
        std::vector<double> filter, filterFloor;
        const int filtered = disk_.txt + disk_.folders;
        for (int r = 0; r < reps_; ++r) {
            filterFloor.push_back(TimeMs([&] {
                RawWildcard(path_, L"*.TXT");
                RawWalk(pidl_);
            }));
            filter.push_back(host.TimeFilter(u"*.TXT"));
        }
        Check(host.List().ItemCount() == filtered, "filter *.TXT", host.List().ItemCount(),
              filtered);
        Add("filter", "filter refill *.TXT, icons", filter, filterFloor, kFilterTarget);
        host.TimeFilter(u"*.*");
        host.List().SetFileFilter(u"");

        host.SetStyle(bw::vsReport);
        MeasureOpening(host, "open_details", "open the folder, details");
        std::vector<double> details, detailsFloor;
        for (int r = 0; r < reps_; ++r) {
            detailsFloor.push_back(TimeMs([&] { RawWalk(pidl_); }));
            details.push_back(host.TimeRefill());
        }
        walk.insert(walk.end(), detailsFloor.begin(), detailsFloor.end());
        Add("fill_details", "full refill (F5), details", details, detailsFloor, kFillTarget);
        Add("floor_walk", "raw walk (EnumObjects + attributes)", walk, {}, 0);

        // Each round starts and ends sorted by name, ascending.
        std::map<std::string, std::vector<double>> sorts;
        const int clicksBefore = host.ColumnClicksSeen();
        for (int r = 0; r < reps_; ++r) {
            sorts["sort_size"].push_back(host.TimeColumnClick(1));
            sorts["sort_modified"].push_back(host.TimeColumnClick(3));
            sorts["sort_type"].push_back(host.TimeColumnClick(2));
            sorts["sort_name"].push_back(host.TimeColumnClick(0));
            sorts["sort_name_reverse"].push_back(host.TimeColumnClick(0));
            sorts["sort_name_reverse"].push_back(host.TimeColumnClick(0));
        }
        if (host.ColumnClicksSeen() - clicksBefore != 6 * reps_)
            std::printf("  WARNING: %d header clicks reached the list, %d sent\n",
                        host.ColumnClicksSeen() - clicksBefore, 6 * reps_);
        Add("sort_size", "header click: Size", sorts["sort_size"], {}, kSortTargetMs);
        Add("sort_modified", "header click: Modified", sorts["sort_modified"], {}, kSortTargetMs);
        Add("sort_type", "header click: Type", sorts["sort_type"], {}, kSortTargetMs);
        Add("sort_name", "header click: Name (from Type order)", sorts["sort_name"], {},
            kSortTargetMs);
        Add("sort_name_reverse", "header click: Name again (reverse)", sorts["sort_name_reverse"],
            {}, kSortTargetMs);
    }

private:
    void Add(const std::string& measure, const std::string& title,
             const std::vector<double>& values, const std::vector<double>& floors, double target) {
        Result result;
        result.measure = measure;
        result.title = title;
        result.items = n_;
        result.reps = static_cast<int>(values.size());
        result.value = Median(values);
        result.floor = Median(floors);
        result.unit = "ms";
        result.target = target;
        std::printf("  %-38s %10.1f ms", title.c_str(), result.value);
        if (result.floor > 0)
            std::printf("   floor %10.1f ms   ratio %.2f", result.floor, result.Ratio());
        std::printf("   [");
        for (std::size_t i = 0; i < values.size(); ++i)
            std::printf(i ? " %.0f" : "%.0f", values[i]);
        std::printf("]\n");
        std::fflush(stdout);
        table_.Add(std::move(result));
    }

    // One file made and one deleted by another thread, as another program would.
    void ChangeFromOutside(int round) {
        std::thread([&] {
            wchar_t name[64];
            std::swprintf(name, 64, L"\\Bench added %05d.dat", round);
            HANDLE file = CreateFileW((path_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
            const std::size_t victim = (disk_.fileNames.size() / (reps_ + 1)) * (round + 1);
            if (victim < disk_.fileNames.size())
                DeleteFileW((path_ + L"\\" + disk_.fileNames[victim]).c_str());
        }).join();
    }

    // Opening the folder from an empty one: the list starts with no rows (and, in icon
    // view, no icon places from this folder).
    void MeasureOpening(ListHost& host, const char* measure, const char* title) {
        std::vector<double> open, floor;
        for (int r = 0; r < reps_; ++r) {
            host.Show(empty_);
            floor.push_back(TimeMs([&] { RawWalk(pidl_); }));
            open.push_back(TimeMs([&] { host.Show(path_); }));
            Check(host.List().ItemCount() == n_, title, host.List().ItemCount(), n_);
        }
        Add(measure, title, open, floor, kFillTarget);
    }

    Table& table_;
    std::wstring path_, empty_;
    int reps_;
    OnDisk disk_;
    PIDLIST_ABSOLUTE pidl_ = nullptr;
    int n_ = 0;
};

void MeasureStartup(Table& table, const Options& options, int reps) {
    if (options.app.empty() || options.minwin.empty()) return;
    std::printf("start-up: %s against %s, %d repetitions\n", Narrow(options.app).c_str(),
                Narrow(options.minwin).c_str(), reps);
    std::fflush(stdout);
    // One untimed start of each first: the program files come from the disk cache after.
    StartupMs(options.minwin, false);
    StartupMs(options.app, true);
    std::vector<double> app, minimal;
    for (int r = 0; r < reps; ++r) {
        minimal.push_back(StartupMs(options.minwin, false));
        app.push_back(StartupMs(options.app, true));
    }
    Result result;
    result.measure = "startup";
    result.title = "start-up to the painted, filled window";
    result.reps = reps;
    result.value = Median(app);
    result.floor = Median(minimal);
    result.unit = "ms";
    result.target = kStartupTarget;
    std::printf("  Binwise %.1f ms, minimal window %.1f ms, ratio %.2f\n", result.value,
                result.floor, result.Ratio());
    std::fflush(stdout);
    const double minimalMs = result.floor;
    table.Add(std::move(result));
    if (options.steps.empty()) return;
    // The minimal window with Binwise's start-up pieces added one at a time.
    struct Step {
        const wchar_t* argument;
        const char* measure;
        const char* title;
    };
    for (const Step step :
         {Step{L"", "startup_step_window", "  step: window, controls 6 manifest"},
          Step{L"ole", "startup_step_ole", "  step: + OleInitialize"},
          Step{L"controls", "startup_step_listview", "  step: + common controls, ListView"},
          Step{L"images", "startup_step_images", "  step: + system image lists"},
          Step{L"shell", "startup_step_desktop", "  step: + Desktop listed with icons"}}) {
        StartupMs(options.steps, false, step.argument);
        std::vector<double> times;
        for (int r = 0; r < reps; ++r)
            times.push_back(StartupMs(options.steps, false, step.argument));
        Result row;
        row.measure = step.measure;
        row.title = step.title;
        row.reps = reps;
        row.value = Median(times);
        row.floor = minimalMs;
        row.unit = "ms";
        std::printf("  %-38s %10.1f ms\n", step.title, row.value);
        std::fflush(stdout);
        table.Add(std::move(row));
    }
}

void MeasureMemory(Table& table, const Options& options) {
    const std::wstring empty = options.root + L"\\empty";
    struct Style {
        bw::TViewStyle style;
        const char* measure;
        const char* title;
        double target;
    };
    const auto rawWalk = static_cast<bw::TViewStyle>(bench::kRawWalkStyle);
    for (const Style style :
         {Style{bw::vsIcon, "memory_icon", "memory beyond id list, icons", kMemoryTarget},
          Style{bw::vsReport, "memory_details", "memory beyond id list, details", kMemoryTarget},
          Style{rawWalk, "memory_walk", "memory beyond id list, raw walk", 0}}) {
        for (int size : options.sizes) {
            const std::wstring folder = options.root + L"\\n" + std::to_wstring(size);
            MemorySample sample;
            if (!bench::MeasureMemory(folder, empty, style.style, sample)) {
                std::printf("  WARNING: memory of %s could not be measured\n",
                            Narrow(folder).c_str());
                continue;
            }
            std::printf(
                "memory %s, %s: %d items; committed private %.0f -> %.0f KB (%.1f B/item);"
                " live heap blocks %.0f -> %.0f KB (%.1f B/item); PrivateUsage %.0f -> %.0f KB;"
                " id list %.1f B; beyond it %.1f B/item\n",
                Narrow(folder).c_str(), style.title, sample.items, sample.committedEmpty / 1024,
                sample.committedFull / 1024, sample.ItemBytes(), sample.busyEmpty / 1024,
                sample.busyFull / 1024,
                sample.items ? (sample.busyFull - sample.busyEmpty) / sample.items : 0.0,
                sample.privateEmpty / 1024, sample.privateFull / 1024, sample.idListAverage,
                sample.BeyondIdList());
            std::fflush(stdout);
            Result result;
            result.measure = style.measure;
            result.title = style.title;
            result.items = sample.items;
            result.reps = 1;
            result.value = sample.BeyondIdList();
            result.unit = "B/item";
            result.target = style.target;
            table.Add(result);
        }
    }
}

std::vector<int> ParseSizes(const wchar_t* text) {
    std::vector<int> sizes;
    for (const wchar_t* at = text; *at;) {
        wchar_t* end = nullptr;
        const long value = std::wcstol(at, &end, 10);
        if (end == at) break;
        sizes.push_back(static_cast<int>(value));
        at = *end == L',' ? end + 1 : end;
    }
    return sizes;
}

Options ParseOptions(int argc, wchar_t** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring key = argv[i];
        const wchar_t* value = argv[i + 1];
        if (key == L"--root")
            options.root = value;
        else if (key == L"--sizes")
            options.sizes = ParseSizes(value);
        else if (key == L"--reps")
            options.reps = std::wcstol(value, nullptr, 10);
        else if (key == L"--big-reps")
            options.bigReps = std::wcstol(value, nullptr, 10);
        else if (key == L"--csv")
            options.csv = value;
        else if (key == L"--profile")
            options.profile = value;
        else if (key == L"--profile-sizes")
            options.profileSizes = ParseSizes(value);
        else if (key == L"--app")
            options.app = value;
        else if (key == L"--minwin")
            options.minwin = value;
        else if (key == L"--app-symbols")
            options.appSymbols = value;
        else if (key == L"--steps")
            options.steps = value;
    }
    return options;
}

void PrintError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const bw::Error& e) {
        std::printf("  list raised: %s\n", Narrow(bw::ToWide(e.message())).c_str());
    } catch (const bw::Abort&) {
        std::printf("  list raised the silent abort\n");
    } catch (...) {
        std::printf("  list raised an unknown exception\n");
    }
    std::fflush(stdout);
}

int Main(int argc, wchar_t** argv) {
    if (argc == 6 && std::wstring(argv[1]) == L"--memory")
        return RunMemoryChild(argv[2], argv[3],
                              static_cast<bw::TViewStyle>(std::wcstol(argv[4], nullptr, 10)),
                              argv[5]);
    const Options options = ParseOptions(argc, argv);
    Table table;
    MeasureMemory(table, options);
    for (int size : options.sizes) {
        SizeRun run(table, options.root + L"\\n" + std::to_wstring(size), options.root + L"\\empty",
                    size >= 100000 ? options.bigReps : options.reps);
        run.Run();
    }
    MeasureStartup(table, options, options.reps);
    table.Print();
    if (!options.csv.empty()) table.WriteCsv(options.csv);
    if (!options.profile.empty()) {
        FILE* out = _wfopen(options.profile.c_str(), L"w");
        if (!options.app.empty()) ProfileStartup(options.app, options.appSymbols, out);
        for (int size : options.profileSizes)
            ProfileFolder(options.root + L"\\n" + std::to_wstring(size), options.root + L"\\empty",
                          out);
        if (out) std::fclose(out);
    }
    return 0;
}

}  // namespace
}  // namespace bench

int wmain(int argc, wchar_t** argv) {
    if (FAILED(OleInitialize(nullptr))) return 2;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    bw::SetExceptionHandler(bench::PrintError);
    const int rc = bench::Main(argc, argv);
    OleUninitialize();
    return rc;
}
