// A board directory made for one test, and a run of the real program in it.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/board_files.h"

namespace daygem::testing {

struct ProgramRun {
  std::string output;  // standard output, redirected to a file
  std::string errors;  // standard error, the same
  int exit_status = -1;
};

class ScratchBoard {
 public:
  ScratchBoard();
  ~ScratchBoard();
  ScratchBoard(const ScratchBoard&) = delete;
  ScratchBoard& operator=(const ScratchBoard&) = delete;

  const std::string& path() const { return path_; }
  /// Writes `bytes` to `name` below the board, making directories on the way.
  void write(const std::string& name, const std::string& bytes);
  void make_directory(const std::string& name);
  /// Writes every file of `files`, with '/' between directories.
  void write(const BoardFiles& files);
  std::optional<std::string> read(const std::string& name) const;
  /// Every regular file below the board, by relative name, with its bytes;
  /// the runs' lock files aside.
  std::map<std::string, std::string> snapshot() const;

  /// Runs the program here with its output redirected; `frozen_time`
  /// ("1992-12-25 12:00:00.00") stops the clock there through libfaketime.
  /// DAYGEM_PROGRAM names another program to run, DAYGEM_PROGRAM_WRAPPER one
  /// to run it with ("wine").
  ProgramRun run(const std::optional<std::string>& frozen_time = std::nullopt,
                 const std::vector<std::string>& environment = {},
                 const std::vector<std::string>& arguments = {}) const;
  /// The clock of a check run that names none.
  static constexpr const char* default_check_time = "2026-12-01 12:00:00.00";
  /// daygem-check with its arguments; DAYGEM_CHECK_PROGRAM names another
  /// (daygem-check.exe), run with DAYGEM_PROGRAM_WRAPPER as daygem is, its
  /// clock stopped at `frozen_time` when given.
  ProgramRun run_check(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                       const char* frozen_time = nullptr) const;
  /// The programs run as this user and group, with no other groups, where
  /// set (the tests then run as root); as the test's own user otherwise.
  std::optional<std::pair<uid_t, gid_t>> run_as;

  /// The same for another program, with its arguments.
  ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                         const std::optional<std::string>& frozen_time = std::nullopt,
                         const std::vector<std::string>& environment = {}) const;

 private:
  /// `wrapped`: through DAYGEM_PROGRAM_WRAPPER, when one is named.
  ProgramRun launch(const std::string& program, bool wrapped, const std::vector<std::string>& arguments,
                    const std::optional<std::string>& frozen_time, const std::vector<std::string>& environment) const;

  std::string path_;
};

/// The programs under test are the Windows build, run through a wrapper (wine).
bool windows_build();

/// libfaketime is there to freeze the clock.
bool have_faketime();
/// What a program's environment takes for its clock to stand still at
/// `time` ("1992-12-25 12:00:00.00"): libfaketime preloaded, and FAKETIME.
std::vector<std::string> frozen_clock(const std::string& time);
/// In a child about to exec `program`: where it is strace, the traced
/// program's leak check is left out, as LeakSanitizer can't run under
/// ptrace and would turn a whole run into a failed one.
void untraced_leak_check_only(const std::string& program);
/// Waits for a run started in a process group of its own, and kills the
/// group once `deadline_ms` have passed (never, when negative). Gives the
/// exit status, 128 + the signal, or 124 for a run killed at the deadline.
int wait_for_run(pid_t child, int deadline_ms = -1, rusage* usage = nullptr);

/// The runs go through a real command interpreter, whose COPY reports in its
/// own words (DAYGEM_TEST_COMSPEC names it; without it COMSPEC is unset).
bool real_interpreter();
/// `output` without the lines in which a COPY command reports on itself.
std::string without_copy_reports(const std::string& output);

}  // namespace daygem::testing
