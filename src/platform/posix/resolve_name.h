// DOS-style file names on a POSIX file system, so that a board directory
// copied from DOS works unchanged.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

struct ResolvedName {
  FileFault fault = FileFault::none;
  std::string path;  // the real path; meaningful only when fault is none
  /// No entry of the last part's name, in any letter case, was there: an
  /// open for reading would find nothing.
  bool absent = false;
};

/// Turns a DOS-style name into the real path: a leading drive letter "X:" is
/// dropped, '\' and '/' both separate, and each part is the entry of that
/// exact name or else the one entry that differs from it only in ASCII letter
/// case. A last part that matches nothing is kept as given, so it can be
/// created; a name ending in a separator keeps a final '/'.
/// Faults: bad_name for wild cards or a part too long to exist, dir_missing
/// for a part on the way that is missing, ambiguous or not a directory.
ResolvedName resolve_name(std::string_view dos_name);

}  // namespace daygem
