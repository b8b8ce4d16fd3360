#include "platform/posix/posix_interpreter.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "screens/builtin_copy.h"

extern char** environ;

namespace daygem {

namespace {

// Only the entry spelt exactly "COMSPEC=" counts, as on DOS.
std::optional<std::string> comspec() {
  constexpr std::string_view key = "COMSPEC=";
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    if (text.starts_with(key)) return std::string(text.substr(key.size()));
  }
  return std::nullopt;
}

// The text is one argument: no shell ever sees it.
CommandStart spawn_and_wait(const std::string& program, std::string_view command_text) {
  std::string name = program;
  std::string run_once = "/C";
  std::string text(command_text);
  char* argv[] = {name.data(), run_once.data(), text.data(), nullptr};
  pid_t child;
  int error = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error == ENOMEM) return CommandStart::no_memory;
  if (error != 0) return CommandStart::failed;
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return CommandStart::started;
}

}  // namespace

CommandStart PosixInterpreter::run(std::string_view command_text) {
  std::optional<std::string> program = comspec();
  if (!program) {
    builtin_copy(files_, command_text, [&](std::string_view text) { console_.write_stdout(text); });
    return CommandStart::started;
  }
  console_.flush();  // what the program printed comes before what the command prints
  return spawn_and_wait(*program, command_text);
}

// The name is used as it is, as posix_spawn takes it: no search of PATH.
std::optional<InterpreterProgram> PosixInterpreter::program() {
  std::optional<std::string> name = comspec();
  if (!name) return std::nullopt;
  InterpreterProgram program{*name};
  struct stat info;
  if (::stat(name->c_str(), &info) != 0)
    program.fault = ProgramFault::missing;
  else if (S_ISDIR(info.st_mode))
    program.fault = ProgramFault::directory;
  else if (!S_ISREG(info.st_mode))
    program.fault = ProgramFault::not_regular;
  else if (::access(name->c_str(), X_OK) != 0)
    program.fault = ProgramFault::not_executable;
  return program;
}

}  // namespace daygem
