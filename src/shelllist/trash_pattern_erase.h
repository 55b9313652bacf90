#pragma once
// Erasing every entry of Wine's trash through one pattern instead of one path each.
//
// Before its confirmation shows, Wine's file operation looks up every path it was given
// with a directory search of its own: about a quarter of a millisecond each, so most of a
// second for 3,000 bin items before the box appears. A pattern ("files\*") is looked up
// with one search. The pattern would also take an entry that another program put into the
// trash after the caller listed it, so the shell's confirmation is let through only while
// the trash still holds exactly the listed entries; otherwise it is stopped before it
// shows, and the caller goes the way of one path each.
#include <windows.h>

#include <optional>
#include <set>
#include <string>

#include "shelllist/file_operation.h"

namespace bw::shell {

// The names of the entries in `folder` (without "." and ".."), or nothing when the folder
// cannot be listed.
std::optional<std::set<std::wstring>> EntryNames(const std::wstring& folder);

// Erases, after the shell's confirmation owned by `owner`, the entries of `folder`, which
// are to be exactly `expected`. Nothing (and nothing erased, nothing asked) when the
// folder's entries were not those when the shell came to ask.
std::optional<FileOperationResult> EraseEveryEntry(HWND owner, const std::wstring& folder,
                                                   const std::set<std::wstring>& expected);

}  // namespace bw::shell
