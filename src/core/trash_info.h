#pragma once
// What a freedesktop trash record (.trashinfo) says, read the way Wine 8's shell reads it
// for the Recycle Bin's items, so that items built from it match the shell's own byte for
// byte: lines end at a line feed only, leading blanks and tabs are skipped, a line that
// begins with "[Trash Info]" opens the record, and only Path and DeletionDate lines after
// it count. The text ends at its first zero byte.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct TrashInfo {
    struct Date {
        int year, month, day, hour, minute, second;
    };
    // Every Path value in order, percent-decoded, each up to its first zero byte: the
    // original's Unix path (as the file system holds it). The shell writes each over the
    // one before, so the last names the original and the others may leave characters
    // behind its end.
    std::vector<std::string> paths;
    // Every DeletionDate value that reads as six numbers, in order; each one replaces the
    // one before it where it makes a valid time.
    std::vector<Date> dates;
};

TrashInfo ReadTrashInfo(std::string_view text);

// Percent-decoding as Wine does it: "%XY" with two hex digits becomes that byte; a '%'
// followed by anything else is dropped together with the two characters after it (or
// ends the text when fewer follow).
std::string DecodeTrashPath(std::string_view encoded);

// "%d-%d-%dT%d:%d:%d" read as the C runtime's sscanf reads it (each number may be led by
// white space and a sign); empty unless all six numbers were read.
std::optional<TrashInfo::Date> ReadDeletionDate(std::string_view text);

}  // namespace bw
