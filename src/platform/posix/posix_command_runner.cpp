#include "platform/posix/posix_command_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace daygem {

std::optional<std::string> PosixCommandRunner::environment(std::string_view name) {
  const std::string key = std::string(name) + "=";
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    if (text.starts_with(key)) return std::string(text.substr(key.size()));
  }
  return std::nullopt;
}

ProgramFault PosixCommandRunner::program_fault(const std::string& program) {
  struct stat info;
  if (::stat(program.c_str(), &info) != 0) return ProgramFault::missing;
  if (S_ISDIR(info.st_mode)) return ProgramFault::directory;
  if (!S_ISREG(info.st_mode)) return ProgramFault::not_regular;
  if (::access(program.c_str(), X_OK) != 0) return ProgramFault::not_executable;
  return ProgramFault::none;
}

// Each argument goes as it is: no shell ever sees it.
CommandStart PosixCommandRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // An ignored signal stays ignored across exec: the interpreter gets
  // SIGPIPE back as any program started from a shell has it.
  posix_spawnattr_t attributes;
  if (::posix_spawnattr_init(&attributes) != 0) return CommandStart::no_memory;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child;
  int error = ::posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (error == ENOMEM) return CommandStart::no_memory;
  if (error != 0) return CommandStart::failed;
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return CommandStart::started;
}

}  // namespace daygem
