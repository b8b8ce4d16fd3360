#include "check/board_probes.h"

#include "screens/run_command.h"
#include "textfile/text_file.h"

namespace daygem {

FileFacts file_facts_of(FileSystem& files, std::string_view name) { return files.file_facts(name); }

bool list_names(FileSystem& files, std::string_view directory, std::vector<std::string>& names) {
  return files.list_directory(directory, names) == FileFault::none;
}

std::string real_path_of(FileSystem& files, std::string_view name) { return files.real_path(name); }

std::string user_name_of(FileSystem& files, std::uint32_t user) { return files.user_name(user); }

bool has_drive_letters(FileSystem& files) { return files.has_drive_letters(); }

bool runs_as_root(FileSystem& files) { return files.runs_as_root(); }

int write_open_error(FileSystem& files, std::string_view path) {
  // Not through the channel: its close would empty the file.
  FileHandle handle = 0;
  FileFault fault = files.open_write(path, handle);
  if (fault != FileFault::none) return open_write_error(fault);
  files.close(handle);
  return 0;
}

std::optional<InterpreterProgram> interpreter_program(CommandRunner& commands) { return command_interpreter(commands); }

}  // namespace daygem
