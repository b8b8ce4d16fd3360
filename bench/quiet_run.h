// What the benchmarks share: a board directory on the real disk, a program
// run in it with its output thrown away and no COMSPEC (so every run takes
// the built-in COPY), and the median of the times.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

/// A new directory named `prefix`.XXXXXX under DAYGEM_BENCH_DIR, or else the
/// current directory: the real disk, not a tmpfs, as the flushes are part of
/// what is measured. Empty when it can't be made.
inline std::string bench_directory(const char* prefix) {
  const char* base = std::getenv("DAYGEM_BENCH_DIR");
  std::filesystem::path under = base && *base ? std::filesystem::path(base) : std::filesystem::current_path();
  std::string pattern = (under / (std::string(prefix) + ".XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// Starts `args` (the program first) in `dir`, its output thrown away, with
/// `environment` ("NAME=value") added; the child's pid.
inline pid_t start_quietly(const std::string& dir, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment = {}) {
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::unsetenv("COMSPEC");
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

/// Runs `args` (the program first) in `dir`; true if it exited 0.
inline bool run_quietly(const std::string& dir, const std::vector<std::string>& args) {
  pid_t child = start_quietly(dir, args);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
