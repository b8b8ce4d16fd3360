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

/// The program COMSPEC names, and whether it starts; empty for the built-in COPY.
std::optional<InterpreterProgram> interpreter_program(CommandRunner& commands);

}  // namespace daygem
