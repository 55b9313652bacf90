#include "bench_table.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

bool IsMemory(const Result& r) { return r.unit != "ms"; }

// Time per item in microseconds, or bytes per item as measured.
double PerItem(const Result& r) {
    if (IsMemory(r) || r.items <= 0) return r.value;
    return r.value * 1000.0 / r.items;
}

// The smallest folder measured for the same measure.
const Result* Smallest(const std::vector<Result>& rows, const Result& r) {
    const Result* smallest = nullptr;
    for (const auto& other : rows)
        if (other.measure == r.measure && other.items > 0 &&
            (!smallest || other.items < smallest->items))
            smallest = &other;
    return smallest;
}

// How much the cost per item grew from the smallest folder to this one, and what n log n
// growth allows over the same span.
double Growth(const std::vector<Result>& rows, const Result& r, double* allowed) {
    const Result* base = Smallest(rows, r);
    *allowed = 0;
    if (!base || base == &r || base->items >= r.items || PerItem(*base) <= 0) return 0;
    *allowed = IsMemory(r) ? 1.0 : std::log(r.items) / std::log(base->items);
    return PerItem(r) / PerItem(*base);
}

bool IsLargest(const std::vector<Result>& rows, const Result& r) {
    for (const auto& other : rows)
        if (other.measure == r.measure && other.items > r.items) return false;
    return true;
}

// "ok" or "MISS" at the largest folder; empty on the smaller ones.
std::string Verdict(const std::vector<Result>& rows, const Result& r) {
    if (r.target <= 0 || !IsLargest(rows, r)) return {};
    const double measured = r.floor > 0 ? r.Ratio() : r.value;
    bool ok = measured <= r.target;
    double allowed = 0;
    const double growth = Growth(rows, r, &allowed);
    // A growth within a tenth of what n log n allows is noise at these sizes.
    if (allowed > 0 && growth > allowed * 1.1) ok = false;
    return ok ? "ok" : "MISS";
}

// Grouped by measure, in the order the measures were first taken, smallest folder first.
std::vector<const Result*> Grouped(const std::vector<Result>& rows) {
    std::vector<std::string> order;
    for (const auto& r : rows)
        if (std::find(order.begin(), order.end(), r.measure) == order.end())
            order.push_back(r.measure);
    std::vector<const Result*> sorted;
    for (const auto& measure : order) {
        std::vector<const Result*> group;
        for (const auto& r : rows)
            if (r.measure == measure) group.push_back(&r);
        std::stable_sort(group.begin(), group.end(),
                         [](const Result* a, const Result* b) { return a->items < b->items; });
        sorted.insert(sorted.end(), group.begin(), group.end());
    }
    return sorted;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

void Table::Add(Result result) { rows_.push_back(std::move(result)); }

void Table::Print() const {
    const auto sorted = Grouped(rows_);
    std::printf("\n%-38s %7s %4s %10s %10s %6s %9s %7s %8s %s\n", "measure", "items", "reps",
                "median", "floor", "ratio", "per item", "growth", "target", "");
    std::string last;
    for (const Result* row : sorted) {
        const Result& r = *row;
        if (!last.empty() && r.measure != last) std::printf("\n");
        last = r.measure;
        double allowed = 0;
        const double growth = Growth(rows_, r, &allowed);
        char value[32], floor[32], ratio[16], perItem[32], grown[32], target[32];
        std::snprintf(value, sizeof value, IsMemory(r) ? "%.0f B" : "%.1f ms", r.value);
        std::snprintf(floor, sizeof floor, r.floor > 0 ? "%.1f ms" : "", r.floor);
        std::snprintf(ratio, sizeof ratio, r.floor > 0 ? "%.2f" : "", r.Ratio());
        std::snprintf(perItem, sizeof perItem,
                      r.items > 0 ? (IsMemory(r) ? "%.0f B" : "%.2f us") : "", PerItem(r));
        std::snprintf(grown, sizeof grown, allowed > 0 ? "%.2f/%.2f" : "", growth, allowed);
        if (r.target <= 0)
            target[0] = 0;
        else if (r.floor > 0)
            std::snprintf(target, sizeof target, "<=%.1fx", r.target);
        else
            std::snprintf(target, sizeof target, IsMemory(r) ? "<=%.0f B" : "<=%.0f ms", r.target);
        std::printf("%-38s %7d %4d %10s %10s %6s %9s %7s %8s %s\n", r.title.c_str(), r.items,
                    r.reps, value, floor, ratio, perItem, grown, IsLargest(rows_, r) ? target : "",
                    Verdict(rows_, r).c_str());
    }
    std::printf(
        "\ngrowth: cost per item at this size / at the smallest size, against what n log n "
        "allows (memory: constant)\n");
    std::fflush(stdout);
}

bool Table::WriteCsv(const std::wstring& path) const {
    FILE* out = _wfopen(path.c_str(), L"w");
    if (!out) {
        std::printf("cannot write %s\n", Narrow(path).c_str());
        return false;
    }
    std::fprintf(out,
                 "measure,items,reps,value,unit,floor_ms,ratio,per_item,growth,nlogn_growth,target,"
                 "verdict\n");
    for (const Result* row : Grouped(rows_)) {
        const Result& r = *row;
        double allowed = 0;
        const double growth = Growth(rows_, r, &allowed);
        std::fprintf(out, "%s,%d,%d,%.3f,%s,%.3f,%.3f,%.4f,%.3f,%.3f,%.2f,%s\n", r.measure.c_str(),
                     r.items, r.reps, r.value, r.unit.c_str(), r.floor, r.Ratio(), PerItem(r),
                     growth, allowed, r.target, Verdict(rows_, r).c_str());
    }
    std::fclose(out);
    return true;
}

}  // namespace bench
