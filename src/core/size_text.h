#pragma once
// The Size column of the details style.
#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

// A file's size as whole kilobytes rounded up, its digits grouped by three with the
// locale's thousands separator, followed by "KB": 0 bytes "0KB", 1 to 1024 bytes "1KB",
// 1 GiB "1,048,576KB" with ",".
std::u16string SizeInKilobytes(std::uint64_t bytes, std::u16string_view thousandsSeparator);

}  // namespace bw
