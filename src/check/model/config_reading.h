// DAYGEM.CFG (or another configuration) as the run reads it, with the file's
// own line numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/read_config.h"
#include "platform/platform.h"

namespace daygem {

struct ConfigReading {
  std::string name;              // the file read: DAYGEM.CFG, or the one --config names
  std::string bytes;             // the file as it lies on disk
  ScreenConfig config;           // what the run gets
  std::vector<FieldRead> reads;  // where it got each field
  int error = 0;                 // what read_config raised; 0 when it read cleanly
  bool bytes_whole = false;      // `bytes` holds the whole file

  EntryKind kind = EntryKind::missing;  // what the name stands for; only a regular file is read
  std::string identity;                 // the same for every name of the file
  /// From the root, where the run looks for the file, and the current
  /// directory, which the names in it are read from (--config or not);
  /// empty where the system can't tell.
  std::string directory;
  std::string current_directory;

  /// The line, as an editor counts them (LF, CR LF or CR ends one), that holds byte `offset`.
  int line_at(std::size_t offset) const;
  /// The line a field's read began on; 0 when the run never got to it.
  int line_of(ConfigField field, std::size_t entry = 0) const;
  /// The lines, up to where the run stopped reading, that end in LF alone.
  std::vector<int> lf_only_lines() const;
  /// Where reading stopped: the end of the last field read, or where the failed read began.
  std::size_t read_stop() const;

  struct LineEnd {
    std::size_t at;  // its last byte
    bool lf_only;
  };
  /// Found once, as the file is read: a list of a million names is looked up
  /// a million times.
  std::vector<LineEnd> line_ends;
};

/// The directory part of a configuration's name as given, with its final
/// separator: "NODES/" of "NODES/NODE2.CFG"; empty for a bare name.
std::string_view folder_of(std::string_view name);

/// Reads the file twice: its bytes, and the fields through read_config itself.
/// A name that is no regular file (a FIFO, a device) is not opened: the
/// check would wait on it as the run does.
ConfigReading read_config_for_check(FileSystem& files, std::string_view name = config_file_name);

}  // namespace daygem
