#include "core/trash_info.h"

#include <cstdint>

namespace bw {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%d": white space, an optional sign, at least one digit. The value wraps as the
// runtime's does on overflow.
bool ReadNumber(std::string_view text, std::size_t& at, int& value) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    std::uint64_t number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        number = number * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    if (negative) number = 0 - number;
    value = static_cast<int>(static_cast<std::uint32_t>(number));
    return true;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

std::string DecodeTrashPath(std::string_view encoded) {
    std::string decoded;
    decoded.reserve(encoded.size());
    std::size_t at = 0;
    while (at < encoded.size()) {
        if (encoded[at] != '%') {
            decoded.push_back(encoded[at++]);
            continue;
        }
        const bool twoFollow = at + 2 < encoded.size();
        const int high = at + 1 < encoded.size() ? HexValue(encoded[at + 1]) : -1;
        const int low = twoFollow ? HexValue(encoded[at + 2]) : -1;
        if (high >= 0 && low >= 0) decoded.push_back(static_cast<char>(high * 16 + low));
        if (!twoFollow) break;
        at += 3;
    }
    return decoded;
}

std::optional<TrashInfo::Date> ReadDeletionDate(std::string_view text) {
    TrashInfo::Date date{};
    int* const fields[] = {&date.year, &date.month,  &date.day,
                           &date.hour, &date.minute, &date.second};
    const char separators[] = {'-', '-', 'T', ':', ':'};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (!ReadNumber(text, at, *fields[i])) return std::nullopt;
        if (i < 5) {
            if (at >= text.size() || text[at] != separators[i]) return std::nullopt;
            ++at;
        }
    }
    return date;
}

TrashInfo ReadTrashInfo(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    TrashInfo info;
    bool opened = false;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (StartsWith(line, "[Trash Info]")) {
            opened = true;
            continue;
        }
        if (!opened) continue;
        if (StartsWith(line, "Path=")) {
            std::string path = DecodeTrashPath(line.substr(5));
            path.resize(path.find('\0') == std::string::npos ? path.size() : path.find('\0'));
            info.paths.push_back(std::move(path));
        } else if (StartsWith(line, "DeletionDate=")) {
            if (auto date = ReadDeletionDate(line.substr(13))) info.dates.push_back(*date);
        }
    }
    return info;
}

}  // namespace bw
