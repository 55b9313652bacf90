#include "shelllist/run_parts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <vector>

namespace bw {

namespace {

// Threads kept for the parts of later calls: under Wine a thread costs one to two
// milliseconds to start and end, and a large listing runs several rounds of parts. They
// wait for work between calls and leave once none has come for a while (each holds most
// of a megabyte under Wine). One call uses them at a time; a call made while they are in
// use (from one of its parts, or from another thread) starts threads of its own.
class PartThreads {
public:
    static PartThreads& Shared() {
        // Never destroyed: threads still waiting end with the process.
        static PartThreads* const shared = new PartThreads;
        return *shared;
    }

    bool TryRun(std::size_t parts, const std::function<void(std::size_t)>& run) {
        bool idle = false;
        if (!inUse_.compare_exchange_strong(idle, true)) return false;
        struct Release {
            std::atomic<bool>& flag;
            ~Release() { flag = false; }
        } release{inUse_};
        std::unique_lock<std::mutex> hold(lock_);
        run_ = &run;
        parts_ = parts;
        left_ = parts - 1;
        ++round_;
        hold.unlock();
        started_.notify_all();
        // Made as they are first needed, each taking its part as soon as it runs. Where
        // one cannot be made, this thread takes the parts left over. None leaves while a
        // call is under way.
        std::size_t part = std::min(made_ + 1, parts);
        try {
            for (; part < parts; ++part, ++made_)
                std::thread([this, index = made_.load()] { Work(index); }).detach();
        } catch (...) {
        }
        run(0);
        for (std::size_t over = part; over < parts; ++over) run(over);
        hold.lock();
        left_ -= parts - part;
        finished_.wait(hold, [this] { return left_ == 0; });
        run_ = nullptr;
        lastRound_ = Clock::now();
        hold.unlock();
        started_.notify_all();  // the threads start counting their idle time
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kIdle = std::chrono::seconds(2);

    PartThreads() = default;

    // The thread that runs part index + 1 of each call that has one. The threads leave
    // from the last made down, so that those left are numbered from 0 on.
    void Work(std::size_t index) {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            if (round_ == seen) {
                if (run_ || index + 1 != made_) {
                    // Until the call under way ends, the one above leaves, or a call comes.
                    started_.wait(hold);
                } else if (Clock::now() - lastRound_ >= kIdle) {
                    --made_;
                    started_.notify_all();  // the next one down may leave as well
                    return;
                } else {
                    started_.wait_until(hold, lastRound_ + kIdle);
                }
                continue;
            }
            seen = round_;
            if (index + 1 >= parts_) continue;
            const std::function<void(std::size_t)>& run = *run_;
            hold.unlock();
            run(index + 1);
            hold.lock();
            if (--left_ == 0) finished_.notify_one();
        }
    }

    std::atomic<bool> inUse_{false};
    std::mutex lock_;
    std::condition_variable started_, finished_;
    std::atomic<std::size_t> made_{0};  // threads waiting or working, numbered from 0
    std::uint64_t round_ = 0;           // one more for each call
    std::size_t parts_ = 0;
    std::size_t left_ = 0;  // parts of this call still running on the threads
    const std::function<void(std::size_t)>* run_ = nullptr;
    Clock::time_point lastRound_ = Clock::now();  // when the last call ended
};

}  // namespace

void RunEachPart(std::size_t parts, const std::function<void(std::size_t)>& run) {
    if (parts == 0) return;
    if (parts == 1) {
        run(0);
        return;
    }
    if (PartThreads::Shared().TryRun(parts, run)) return;
    std::vector<std::thread> helpers;
    try {
        for (std::size_t part = 1; part < parts; ++part) helpers.emplace_back(run, part);
    } catch (...) {
        for (auto& helper : helpers) helper.join();
        throw;
    }
    run(0);
    for (auto& helper : helpers) helper.join();
}

}  // namespace bw
