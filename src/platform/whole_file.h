// A whole file read at once, as most readers want it: open, read, close.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// What read_whole_file found.
struct WholeFile {
  bool opened = false;
  /// Of the open, or of the read that failed; `bytes` then hold what came before it.
  FileFault fault = FileFault::none;
  std::string bytes;  // no more than the cap
  bool more = false;  // the file went on past the cap

  /// The file, all of it, read without fault.
  bool whole() const { return opened && fault == FileFault::none && !more; }
};

/// Reads the file `name` up to `cap` bytes. A file longer than that is read
/// one piece past the cap, to tell so, never to its end.
WholeFile read_whole_file(FileSystem& files, std::string_view name,
                          std::size_t cap = std::numeric_limits<std::size_t>::max());

}  // namespace daygem
