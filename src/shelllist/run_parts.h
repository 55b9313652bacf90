#pragma once
// Work on a large listing split into parts run side by side within one call: the calling
// thread takes the first part itself and returns only when every part is done, so the
// call stays as synchronous as doing it all in one go.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace bw {

// How many parts `count` items make with at least `perPart` in each: at least one, at
// most eight and no more than the machine has processors. Each thread costs Wine about
// 0.8 MB while it runs, which a large listing's names, never all held at once, leave room
// for.
inline std::size_t PartCount(std::size_t count, std::size_t perPart) {
    return std::max<std::size_t>(1, std::min<std::size_t>({std::thread::hardware_concurrency(), 8,
                                                           (count + perPart - 1) / perPart}));
}

// Calls run(part) for part 0 to parts - 1, part 0 on this thread and each other part on a
// thread of its own; returns once every part is over. `run` must not throw.
void RunEachPart(std::size_t parts, const std::function<void(std::size_t)>& run);

// Calls run(part) for part 0 to parts - 1, every part after the first on a thread of its
// own. An exception a part throws ends only that part; the first one is thrown again here
// once all parts are over.
template <class Run>
void RunParts(std::size_t parts, Run run) {
    std::exception_ptr failed;
    std::mutex failedLock;
    RunEachPart(parts, [&](std::size_t part) {
        try {
            run(part);
        } catch (...) {
            std::lock_guard<std::mutex> hold(failedLock);
            if (!failed) failed = std::current_exception();
        }
    });
    if (failed) std::rethrow_exception(failed);
}

}  // namespace bw
