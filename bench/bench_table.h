#pragma once
// The benchmark's results: one row per measure and folder size, printed as a table and
// written as CSV.
#include <string>
#include <vector>

namespace bench {

struct Result {
    std::string measure;  // a short key, e.g. "fill_icon"
    std::string title;    // what the table shows
    int items = 0;        // the folder's size
    int reps = 0;
    double value = 0;  // the median: milliseconds, or bytes per item for memory
    double floor = 0;  // the median of its floor (0: none)
    std::string unit;  // "ms" or "B/item"
    // The target the measure must meet at 100,000 items: a ratio to the floor, a time in
    // ms (with no floor) or bytes per item.
    double target = 0;
    double Ratio() const { return floor > 0 ? value / floor : 0; }
};

class Table {
public:
    void Add(Result result);
    const std::vector<Result>& Rows() const { return rows_; }
    // The table, with the growth from the smallest to the largest folder per measure.
    void Print() const;
    bool WriteCsv(const std::wstring& path) const;

private:
    std::vector<Result> rows_;
};

}  // namespace bench
