// Parts run side by side: every part exactly once, the call over only when all are, on
// threads kept from one call to the next, and calls made while those threads are busy.
#include "shelllist/run_parts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "winmain/process_threads.h"

namespace {

using bwtest::ThreadCount;
using bwtest::ThreadsComeTo;

// Runs `parts` parts that each record their part and thread, the last of them slowest,
// and checks every part ran once before the call returned.
std::set<std::thread::id> RunAndCheck(std::size_t parts) {
    std::vector<std::atomic<int>> runs(parts);
    std::vector<std::thread::id> threads(parts);
    bw::RunParts(parts, [&](std::size_t part) {
        if (part + 1 == parts) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        threads[part] = std::this_thread::get_id();
        ++runs[part];
    });
    std::set<std::thread::id> distinct;
    for (std::size_t part = 0; part < parts; ++part) {
        EXPECT_EQ(runs[part].load(), 1) << "part " << part << " of " << parts;
        distinct.insert(threads[part]);
    }
    EXPECT_EQ(threads[0], std::this_thread::get_id()) << "the first part runs on the caller";
    EXPECT_EQ(distinct.size(), parts) << "each part on a thread of its own";
    return distinct;
}

TEST(RunPartsTest, RunsEveryPartOnceOnThreadsKeptBetweenCalls) {
    std::set<std::thread::id> seen;
    // Growing, shrinking and growing again: threads made by one call serve the next.
    for (std::size_t parts : {1, 2, 8, 3, 8, 5, 1, 8, 7, 2}) {
        const auto used = RunAndCheck(parts);
        seen.insert(used.begin(), used.end());
    }
    EXPECT_EQ(seen.size(), 8u) << "the caller and seven kept threads";
    bool ran = false;
    bw::RunParts(0, [&](std::size_t) { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(RunPartsTest, ThrowsThePartsErrorOnceAllPartsAreOver) {
    std::atomic<int> finished{0};
    EXPECT_THROW(bw::RunParts(6,
                              [&](std::size_t part) {
                                  if (part == 2) throw std::runtime_error("part 2");
                                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                  ++finished;
                              }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 5);
    RunAndCheck(6);  // the threads still serve
}

TEST(RunPartsTest, CallsWhileThePartsAreBusyRunOnThreadsOfTheirOwn) {
    // From within a part, and from another thread at the same time.
    std::atomic<int> inner{0};
    bw::RunParts(4, [&](std::size_t) { bw::RunParts(3, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 12);
    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int round = 0; round < 50; ++round) bw::RunParts(5, [&](std::size_t) { ++total; });
        });
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(total.load(), 4 * 50 * 5);
}

// Threads idle for a while leave, from the last made down, and calls after that make
// them again.
TEST(RunPartsTest, IdleThreadsLeaveAndCallsAfterwardsStillRunEveryPart) {
    RunAndCheck(8);
    const std::size_t without = ThreadCount() - 7;  // the seven kept threads
    ASSERT_TRUE(ThreadsComeTo(without)) << "the kept threads leave once idle";
    RunAndCheck(3);
    EXPECT_EQ(ThreadCount(), without + 2) << "two threads made again";
    for (std::size_t parts : {8, 2, 5}) RunAndCheck(parts);
    EXPECT_EQ(ThreadCount(), without + 7);
    EXPECT_TRUE(ThreadsComeTo(without)) << "and they leave again";
}

}  // namespace
