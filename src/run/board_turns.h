// Runs that share a board take turns: the configuration file, the directory
// of the display file, then the display file itself, each held by one run
// at a time, all within one wait.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/file_lock.h"
#include "platform/platform.h"

namespace daygem {

/// How long a run waits for another to finish, unless told otherwise.
inline constexpr int default_wait_seconds = 600;

/// The run's turn on what it reads and replaces, held until destroyed.
/// While another run holds one, a line says so; once `wait_seconds` have
/// gone by in all the waits together, a second line says the run gives up.
class BoardTurns {
 public:
  BoardTurns(FileSystem& files, Console& console, int wait_seconds);

  /// false: another run kept `config_name` through the rest of the wait.
  bool take_config(std::string_view config_name);
  /// false: another run kept the directory of `display_path` through the
  /// rest of the wait. Runs reading other configurations meet here too.
  bool take_display_directory(std::string_view display_path);
  /// The facts of the display file, looked at once it is this run's: runs
  /// that reach it by another name (a hard link elsewhere) meet here.
  /// Empty: another run kept it through the rest of the wait.
  std::optional<FileFacts> take_display_file(std::string_view display_path);

 private:
  /// `on` is asked without a wait first, so the line comes before the wait.
  bool take_turn(FileLock& lock, TurnOn on, const FileFacts& target, const std::string& waiting,
                 const std::string& given_up);

  FileSystem& files_;
  Console& console_;
  std::chrono::milliseconds wait_left_;
  FileLock config_;
  FileLock directory_;
  FileLock display_;
  std::string display_identity_;  // what display_ holds
};

}  // namespace daygem
