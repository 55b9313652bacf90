#pragma once
// A stable sort that pays for disorder only: it splits the range into the runs already in
// order (a strictly descending run is reversed in place) and merges them. A range already
// sorted costs n - 1 comparisons, a reversed one as many, a shuffled one about n log n.
//
// The shell list sorts with the folder's own comparison, a COM call per comparison; most
// of the time the input is nearly in that order already (a cheap pre-sort by name, or the
// previous order reversed), and this keeps such a sort to about one call per item.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace bw {

template <class T, class Less>
void RunSort(std::vector<T>& items, Less less) {
    const std::size_t n = items.size();
    if (n < 2) return;

    // Run boundaries: run k is [bounds[k], bounds[k + 1]).
    std::vector<std::size_t> bounds{0};
    std::size_t start = 0;
    while (start < n) {
        std::size_t end = start + 1;
        if (end < n && less(items[end], items[start])) {
            ++end;
            while (end < n && less(items[end], items[end - 1])) ++end;
            std::reverse(items.begin() + start, items.begin() + end);
        } else if (end < n) {
            ++end;
            while (end < n && !less(items[end], items[end - 1])) ++end;
        }
        bounds.push_back(end);
        start = end;
    }

    std::vector<T> buffer;
    buffer.reserve(n);
    while (bounds.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t k = 0; k + 1 < bounds.size(); k += 2) {
            if (k + 2 >= bounds.size()) {  // an odd run out: it stays as it is
                merged.push_back(bounds[k + 1]);
                break;
            }
            const std::size_t lo = bounds[k], mid = bounds[k + 1], hi = bounds[k + 2];
            // Already in order across the seam: nothing to merge.
            if (!less(items[mid], items[mid - 1])) {
                merged.push_back(hi);
                continue;
            }
            buffer.clear();
            std::size_t i = lo, j = mid;
            while (i < mid && j < hi) {
                if (less(items[j], items[i]))
                    buffer.push_back(std::move(items[j++]));
                else
                    buffer.push_back(std::move(items[i++]));
            }
            while (i < mid) buffer.push_back(std::move(items[i++]));
            while (j < hi) buffer.push_back(std::move(items[j++]));
            std::move(buffer.begin(), buffer.end(), items.begin() + lo);
            merged.push_back(hi);
        }
        bounds = std::move(merged);
    }
}

}  // namespace bw
