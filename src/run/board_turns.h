// Runs that share a board take turns: the configuration file, then the
// directory of the display file, each held by one run at a time.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/file_lock.h"
#include "platform/platform.h"

namespace daygem {

/// How long a run waits for another to finish, unless told otherwise.
inline constexpr int default_wait_seconds = 600;

/// The run's turn on what it reads and replaces, held until destroyed.
/// While another run holds one, a line says so; after `wait_seconds` a
/// second line says the run gives up.
class BoardTurns {
 public:
  BoardTurns(FileSystem& files, Console& console, int wait_seconds);

  /// false: another run kept `config_name` through the whole wait.
  bool take_config(std::string_view config_name);
  /// false: another run kept the directory of `display_path` through the
  /// whole wait. Runs reading other configurations meet here too.
  bool take_display_directory(std::string_view display_path);

 private:
  /// `take` is asked without a wait first, so the line comes before the wait.
  template <typename Take>
  bool take_turn(Take take, const std::string& waiting, const std::string& given_up);

  FileSystem& files_;
  Console& console_;
  int wait_seconds_;
  FileLock config_;
  FileLock directory_;
};

}  // namespace daygem
