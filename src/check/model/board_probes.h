// What the check asks the platform of a board beyond reading its files:
// kept to this one file, so a change of the platform's interface lands here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "screens/run_command.h"

namespace daygem {

/// What `name` stands for, told without opening it.
FileFacts file_facts_of(FileSystem& files, std::string_view name);

/// The names in `directory`; false when it can't be listed.
bool list_names(FileSystem& files, std::string_view directory, std::vector<std::string>& names);

/// The full name from the root of what `name` stands for; empty when unknown.
std::string real_path_of(FileSystem& files, std::string_view name);

/// The name of a user, by the number a file's facts give.
std::string user_name_of(FileSystem& files, std::uint32_t user);

/// Whether a leading "C:" names a drive here; where it doesn't, the run drops it.
bool has_drive_letters(FileSystem& files);

/// Whether the check, and so likely the run beside it, runs as root.
bool runs_as_root(FileSystem& files);

/// What opening the file `path` for writing raises, 0 when it opens. It is
/// closed at once through the file system, which keeps its bytes.
int write_open_error(FileSystem& files, std::string_view path);

/// Makes the directory `name`, where nothing of that name is yet.
FileFault make_board_directory(FileSystem& files, std::string_view name);

/// Puts `bytes` in the place of `name` through a flushed file beside it and
/// a rename: a kill or a failure at any moment leaves whatever was there, or
/// the whole file, never a part of it.
FileFault write_whole_file(FileSystem& files, std::string_view name, std::string_view bytes);

/// The first `limit` bytes of the file `name`, or all of a shorter one;
/// none where it can't be read.
std::optional<std::string> file_start(FileSystem& files, std::string_view name, std::size_t limit);

/// The program COMSPEC names, and whether it starts; empty for the built-in COPY.
std::optional<InterpreterProgram> interpreter_program(CommandRunner& commands);

/// What came of a copy handed to COMSPEC the way the run hands it its own.
struct InterpreterTrial {
  enum class Outcome {
    copied,      // the copy appeared, byte for byte
    not_copied,  // the interpreter ran, and no copy appeared
    no_start,    // it would not start after all
    untried,     // the check found no place to try it; `untried` says why
  };
  Outcome outcome = Outcome::untried;
  std::string printed;  // what the interpreter printed, as it printed it
  std::string untried;
};

/// Runs "/C COPY" of a scratch file through COMSPEC, in a scratch directory
/// made in the system's place for temporary files and removed again, so the
/// board is never touched. The separators are the ones `source_dir` and
/// `target_dir` give the run's own copy commands.
InterpreterTrial try_interpreter(FileSystem& files, CommandRunner& commands, std::string_view source_dir,
                                 std::string_view target_dir);

}  // namespace daygem
