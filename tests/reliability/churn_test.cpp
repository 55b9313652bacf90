// Churn: a folder of 10,000 files shown in a real shell list while a second process
// creates, deletes and renames in it 20,000 times in bursts. When the other process
// stops, the list must reach exactly the folder's content within the watching delay
// (plus the time one partial refresh takes), with no item twice, none missing, none left
// over, no error raised, and the process's memory back where it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "list_host.h"
#include "rel_files.h"
#include "rel_resources.h"
#include "shelllist/shell_text.h"
#include "winmain/dialog_answerer.h"

namespace reltest {
namespace {

constexpr int kFolderSize = 10000;
constexpr int kChurnOperations = 20000;
constexpr DWORD kFocusedDelay = 400;
constexpr DWORD kUnfocusedDelay = 2000;
// Beyond the watching delay: one partial refresh of 10,000 items and this test's polling.
constexpr DWORD kSlack = 1500;

DWORD Now() { return GetTickCount(); }

// ---- The outside actor ----------------------------------------------------------------

// The second process, on the Unix side of Wine, changes the folder as any other program
// of the machine would: bursts of mostly single creations, deletions and renames, and the
// nasty ones: a name deleted and made again, a rename there and back, empty folders (names
// starting with "d"). A quarter of the new files are ".tmp" files. Mostly short breaks,
// which keep restarting the list's timer; now and then one long enough for the list to
// refresh in the middle of the churn. Perl is on every Debian system (perl-base is
// essential).
constexpr char kActorScript[] = R"perl(use strict; use warnings;
use Time::HiRes qw(time sleep);
my ($dir, $total, $seed, $long, $result) = @ARGV;
srand($seed);
opendir(my $d, $dir) or die; my @names = grep { !/^\.\.?$/ } readdir($d); closedir $d;
my ($next, $ops, $failed, $bursts, $busy) = (0, 0, 0, 0, 0);
sub is_dir { substr($_[0], 0, 1) eq 'd' }
sub new_name { my $folder = shift; $next++; ($folder ? 'd' : 'c') . ($seed % 1000) . "-$next" . ($folder ? '' : rand() < 0.25 ? '.tmp' : '.dat') }
sub make { my $n = shift; return mkdir("$dir/$n") if is_dir($n); open(my $f, '>', "$dir/$n") or return 0; close $f; 1 }
sub remove { my $n = shift; is_dir($n) ? rmdir("$dir/$n") : unlink("$dir/$n") }
my $start = time;
while ($ops < $total) {
    my $burst = 200 + int(rand(1000));
    $burst = $total - $ops if $burst > $total - $ops;
    my $t0 = time;
    for (1 .. $burst) {
        my $k = int(rand(100)); my $ok = 1;
        if (!@names || $k < 38) {
            my $n = new_name(int(rand(20)) == 0); $ok = make($n); push @names, $n if $ok;
        } elsif ($k < 72) {
            my $i = int(rand(@names)); $ok = remove($names[$i]);
            if ($ok) { $names[$i] = $names[-1]; pop @names; }
        } elsif ($k < 94) {
            my $i = int(rand(@names)); my $n = new_name(is_dir($names[$i]));
            $ok = rename("$dir/$names[$i]", "$dir/$n"); $names[$i] = $n if $ok;
        } elsif ($k < 97) {
            my $i = int(rand(@names)); my $n = $names[$i]; $ok = remove($n) && make($n);
        } else {
            my $i = int(rand(@names)); my $n = new_name(is_dir($names[$i]));
            $ok = rename("$dir/$names[$i]", "$dir/$n") && rename("$dir/$n", "$dir/$names[$i]");
        }
        $ops++; $failed++ unless $ok;
    }
    $busy += time - $t0; $bursts++;
    last if $ops >= $total;
    sleep(int(rand(6)) == 0 ? $long / 1000 : int(rand(60)) / 1000);
}
open(my $r, '>', $result) or die;
printf $r "%d %d %d %d %d\n", $ops, $failed, $bursts, $busy * 1000, (time - $start) * 1000;
close $r;
)perl";

struct ActorResult {
    int operations = 0;
    int failed = 0;
    int bursts = 0;
    DWORD busyMs = 0;
    DWORD totalMs = 0;
};

// ---- The list under churn ------------------------------------------------------------

int g_errors = 0;

class Churn : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new std::wstring(NewRoot(L"churn"));
        dir_ = new std::wstring(*root_ + L"\\shown");
        MakeDir(*dir_);
        // From the Unix side: Wine makes each new name in a large folder only after a scan
        // of the whole folder for the same name in another case.
        ASSERT_TRUE(RunUnix("cd " + ShellQuote(UnixPath(*dir_)) + " && perl -e 'for (0 .. " +
                            std::to_string(kFolderSize - 1) +
                            ") { open(my $f, q(>), sprintf(q(f%05d.dat), $_)) or die; }'"));
        ASSERT_EQ(DiskNames(*dir_).size(), static_cast<std::size_t>(kFolderSize));
    }
    static void TearDownTestSuite() {
        RemoveTree(*root_);
        delete dir_;
        delete root_;
    }
    void SetUp() override {
        g_errors = 0;
        bw::SetExceptionHandler([](std::exception_ptr) { ++g_errors; });
        host_ = std::make_unique<ListHost>();
        host_->List().SetViewStyle(bw::vsReport);
        host_->List().Folder.SetPath(bw::ToU16(*dir_));
        ASSERT_EQ(host_->List().Folder.GetPath(), bw::ToU16(*dir_));
    }
    void TearDown() override { host_.reset(); }

    // Runs the actor to its end while this thread keeps handling the list's messages.
    ActorResult RunActor(int operations, unsigned seed, DWORD longPause) {
        const std::wstring script = *root_ + L"\\churn.pl";
        const std::wstring resultFile = *root_ + L"\\actor-result.txt";
        MakeFile(script, kActorScript);
        DeleteFileW(resultFile.c_str());
        MakeFile(resultFile, "");
        ActorResult result;
        const bool ended =
            RunUnix("perl " + ShellQuote(UnixPath(script)) + " " + ShellQuote(UnixPath(*dir_)) +
                        " " + std::to_string(operations) + " " + std::to_string(seed) + " " +
                        std::to_string(longPause) + " " + ShellQuote(UnixPath(resultFile)),
                    240000);
        EXPECT_TRUE(ended) << "the actor did not end";
        unsigned long busy = 0, total = 0;
        if (std::sscanf(ReadText(resultFile).c_str(), "%d %d %d %lu %lu", &result.operations,
                        &result.failed, &result.bursts, &busy, &total) != 5)
            ADD_FAILURE() << "the actor left no result";
        result.busyMs = busy;
        result.totalMs = total;
        return result;
    }

    // Pumps until the list shows exactly what the folder holds now; the time it took, or
    // the deadline's end.
    bool Converges(DWORD deadlineMs, DWORD& tookMs, std::string& difference) {
        const std::set<std::wstring> disk = Expected();
        const DWORD start = Now();
        bool same = false;
        bwtest::PumpUntil(
            [&] {
                if (host_->List().ItemCount() != static_cast<int>(disk.size())) return false;
                const auto rows = host_->RowTexts();
                same = rows.size() == disk.size() &&
                       std::set<std::wstring>(rows.begin(), rows.end()) == disk;
                return same;
            },
            deadlineMs);
        tookMs = Now() - start;
        if (!same) difference = Describe(disk);
        return same;
    }

    std::string Describe(const std::set<std::wstring>& disk) {
        const auto rows = host_->RowTexts();
        std::multiset<std::wstring> listed(rows.begin(), rows.end());
        int ghosts = 0, missing = 0, twice = 0;
        for (const auto& row : std::set<std::wstring>(rows.begin(), rows.end())) {
            if (!disk.count(row)) ++ghosts;
            if (listed.count(row) > 1) ++twice;
        }
        for (const auto& name : disk)
            if (!listed.count(name)) ++missing;
        return "listed " + std::to_string(rows.size()) + ", on disk " +
               std::to_string(disk.size()) + ": " + std::to_string(ghosts) + " not on disk, " +
               std::to_string(missing) + " missing, " + std::to_string(twice) + " twice";
    }

    // What the list should show: everything, or with the "*.dat" filter the folders and
    // the ".dat" files.
    std::set<std::wstring> Expected() const {
        std::set<std::wstring> names = DiskNames(*dir_);
        if (!filtered_) return names;
        std::set<std::wstring> kept;
        for (const auto& name : names)
            if (name.front() == L'd' ||
                (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".dat") == 0))
                kept.insert(name);
        return kept;
    }

    void ChurnAndConverge(bool focused, unsigned seed) {
        const DWORD delay = focused ? kFocusedDelay : kUnfocusedDelay;
        ASSERT_EQ(host_->List().ItemCount(), static_cast<int>(Expected().size()));
        ASSERT_GE(host_->List().ItemCount(), kFolderSize * 9 / 10);
        focused ? host_->FocusList() : host_->FocusElsewhere();
        ASSERT_EQ(host_->ListHasFocus(), focused);

        // A short churn first, so that the baseline holds what every refresh keeps.
        RunActor(500, seed + 1, delay + 100);
        DWORD took = 0;
        std::string difference;
        ASSERT_TRUE(Converges(delay + kSlack, took, difference)) << difference;
        const std::size_t before = PrivateBytes();

        const ActorResult churn = RunActor(kChurnOperations, seed, delay + 100);
        ASSERT_EQ(host_->ListHasFocus(), focused);
        const bool converged = Converges(delay + kSlack, took, difference);
        const std::size_t after = PrivateBytes();
        const int listed = host_->List().ItemCount();
        std::printf(
            "churn %s%s (seed %u): %d operations (%d refused) in %d bursts, %lu ms busy, %lu ms "
            "in all: %.0f operations/s in bursts; list of %d items converged %s in %lu ms "
            "(delay %lu ms); private memory %.1f MB before, %.1f MB after\n",
            focused ? "with focus" : "without focus", filtered_ ? ", filtered, icons" : "", seed,
            churn.operations, churn.failed, churn.bursts, static_cast<unsigned long>(churn.busyMs),
            static_cast<unsigned long>(churn.totalMs),
            churn.busyMs ? churn.operations * 1000.0 / churn.busyMs : 0.0, listed,
            converged ? "" : "NOT", static_cast<unsigned long>(took),
            static_cast<unsigned long>(delay), before / 1048576.0, after / 1048576.0);
        EXPECT_TRUE(converged) << difference;
        EXPECT_EQ(churn.operations, kChurnOperations);
        EXPECT_EQ(g_errors, 0) << "errors raised during the churn";
        // The heap keeps some of what the churn used; it must not grow with it.
        EXPECT_LE(after, before + std::max<std::size_t>(before / 5, 8u << 20))
            << "private memory grew from " << before << " to " << after;
    }

    std::unique_ptr<ListHost> host_;
    bool filtered_ = false;
    static std::wstring* root_;
    static std::wstring* dir_;
};

std::wstring* Churn::root_ = nullptr;
std::wstring* Churn::dir_ = nullptr;

TEST_F(Churn, WithFocusTheListConvergesWithinItsDelay) { ChurnAndConverge(true, 1009); }

TEST_F(Churn, WithoutFocusTheListConvergesWithinItsDelay) { ChurnAndConverge(false, 2003); }

// The program's own view (large icons, arranged) with a filter in force: new files that
// do not match stay out, folders come in.
TEST_F(Churn, FilteredInLargeIconsTheListConvergesWithinItsDelay) {
    host_->List().SetViewStyle(bw::vsIcon);
    host_->List().SetFileFilter(u"*.dat");
    filtered_ = true;
    ChurnAndConverge(true, 3001);
}

}  // namespace
}  // namespace reltest
