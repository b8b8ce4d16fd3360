#include "platform/posix/posix_command_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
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

namespace {

/// Starts `program` with `arguments` as they are (no shell ever sees them),
/// SIGPIPE at its default, the file actions applied; waits for it once
/// `drain` has read what it needs.
CommandStart spawn_and_wait(const std::string& program, const std::vector<std::string>& arguments,
                            const posix_spawn_file_actions_t* actions, const std::function<void()>& drain) {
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
  int error = ::posix_spawn(&child, program.c_str(), actions, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (drain) drain();
  if (error == ENOMEM) return CommandStart::no_memory;
  if (error != 0) return CommandStart::failed;
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return CommandStart::started;
}

}  // namespace

CommandStart PosixCommandRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  return spawn_and_wait(program, arguments, nullptr, nullptr);
}

CommandStart PosixCommandRunner::start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                                                 std::string& printed) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return CommandStart::no_memory;
  // Above 2, so that the dup2 to the child's 1 and 2 always takes place,
  // even where our own standard output was closed.
  int reader = ::fcntl(ends[0], F_DUPFD_CLOEXEC, 3);
  int writer = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 3);
  ::close(ends[0]);
  ::close(ends[1]);
  if (reader < 0 || writer < 0) {
    if (reader >= 0) ::close(reader);
    if (writer >= 0) ::close(writer);
    return CommandStart::no_memory;
  }
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) {
    ::close(reader);
    ::close(writer);
    return CommandStart::no_memory;
  }
  // Nothing to read: an interpreter that waits for input never holds up the check.
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, writer, 1);
  ::posix_spawn_file_actions_adddup2(&actions, writer, 2);
  printed.clear();
  CommandStart start = spawn_and_wait(program, arguments, &actions, [&] {
    ::close(writer);
    char buffer[512];
    for (;;) {
      ssize_t got = ::read(reader, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      printed.append(buffer, std::min(static_cast<std::size_t>(got), max_gathered - printed.size()));
    }
  });
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(reader);
  return start;
}

}  // namespace daygem
