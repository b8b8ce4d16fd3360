#include "check/model/board_probes.h"

#include <optional>

#include "core/screen_config.h"
#include "platform/whole_file.h"
#include "screens/run_command.h"
#include "screens/screen_paths.h"
#include "textfile/file_replacement.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

constexpr std::string_view trial_bytes = "DAYGEM-CHECK trial copy\r\n";
constexpr const char* trial_screen = "SCREEN.BBS";
constexpr const char* trial_display = "DISPLAY.BBS";
/// Scratch directories of other checks, running or killed, are passed by.
constexpr int trial_directories = 100;

/// The separator the run's copy command puts after `prefix`: DOS's, unless
/// the prefix is written with '/' alone.
char separator_of(std::string_view prefix) {
  bool slash = prefix.find('/') != std::string_view::npos;
  bool backslash = prefix.find('\\') != std::string_view::npos;
  return slash && !backslash ? '/' : '\\';
}

/// Makes a directory of the check's own in `temporary`; empty when none can be made.
std::string make_trial_directory(FileSystem& files, const std::string& temporary) {
  for (int n = 1; n <= trial_directories; ++n) {
    std::string name = temporary + "daygem-check." + std::to_string(n);
    if (files.make_directory(name) == FileFault::none) return name;
    if (files.file_facts(name).kind == EntryKind::missing) break;  // not taken: it can't be made
  }
  return "";
}

bool write_whole(FileSystem& files, const std::string& path, std::string_view bytes) {
  FileHandle handle = 0;
  if (files.open_write(path, handle) != FileFault::none) return false;
  std::size_t written = 0;
  FileFault fault = files.write(handle, bytes, written);
  files.close(handle);
  return fault == FileFault::none && written == bytes.size();
}

/// Whether `path` holds `bytes` and nothing more.
bool holds(FileSystem& files, const std::string& path, std::string_view bytes) {
  WholeFile file = read_whole_file(files, path, bytes.size());
  return file.opened && !file.more && file.bytes == bytes;
}

/// Removes the directory and whatever the interpreter left in it, joined to
/// it by the system's own separator, as remove() takes names as they are;
/// `written` are the command's own names, which an interpreter that takes
/// '\\' for a letter may have made beside it.
void remove_trial_directory(FileSystem& files, const std::string& directory, char native,
                            const std::vector<std::string>& written) {
  std::vector<std::string> names;
  files.list_directory(directory + native, names);
  for (const std::string& name : names) files.remove(directory + native + name);
  for (const std::string& name : written) files.remove(name);
  files.remove_directory(directory);
}

}  // namespace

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

FileFault make_board_directory(FileSystem& files, std::string_view name) { return files.make_directory(name); }

FileFault write_whole_file(FileSystem& files, std::string_view name, std::string_view bytes) {
  FileReplacement replacement(files);
  FileFault fault = replacement.begin(name);
  if (fault == FileFault::none) fault = replacement.write(bytes);
  if (fault == FileFault::none) fault = replacement.commit(true);
  return fault;
}

std::optional<std::string> file_start(FileSystem& files, std::string_view name, std::size_t limit) {
  WholeFile file = read_whole_file(files, name, limit);
  if (file.fault != FileFault::none) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<InterpreterProgram> interpreter_program(CommandRunner& commands) { return command_interpreter(commands); }

InterpreterTrial try_interpreter(FileSystem& files, CommandRunner& commands, std::string_view source_dir,
                                 std::string_view target_dir) {
  InterpreterTrial trial;
  std::string temporary = files.temporary_directory();
  if (temporary.empty()) {
    trial.untried = "the system names no directory for temporary files";
    return trial;
  }
  // The copy command is split at blanks: a trial there would fail for that alone.
  if (temporary.find_first_of(" \t") != std::string::npos) {
    trial.untried = "the directory for temporary files, " + temporary + ", holds a blank";
    return trial;
  }
  std::string directory = make_trial_directory(files, temporary);
  if (directory.empty()) {
    trial.untried = "it can't make a directory in " + temporary;
    return trial;
  }
  ScreenConfig config;
  config.source_dir = directory + separator_of(source_dir);
  config.target_dir = directory + separator_of(target_dir);
  config.target_file = trial_display;
  const std::string screen = screen_path(config, trial_screen);
  const std::string display = display_path(config);
  if (!write_whole(files, screen, trial_bytes)) {
    trial.untried = "it can't write a file in " + directory;
  } else {
    switch (try_command(commands, copy_command(config, trial_screen), trial.printed)) {
      case CommandStart::started:
        trial.outcome = holds(files, display, trial_bytes) ? InterpreterTrial::Outcome::copied
                                                           : InterpreterTrial::Outcome::not_copied;
        break;
      case CommandStart::failed: trial.outcome = InterpreterTrial::Outcome::no_start; break;
      case CommandStart::no_memory: trial.untried = "there was no memory to start it"; break;
    }
  }
  remove_trial_directory(files, directory, temporary.back(), {screen, display});
  return trial;
}

}  // namespace daygem
