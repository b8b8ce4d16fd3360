// A board directory made for one test, and a run of the real program in it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace daygem::testing {

struct ProgramRun {
  std::string output;  // standard output, redirected to a file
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
  std::optional<std::string> read(const std::string& name) const;
  /// Every regular file below the board, by relative name, with its bytes.
  std::map<std::string, std::string> snapshot() const;

  /// Runs the program here with its output redirected; `frozen_time`
  /// ("1992-12-25 12:00:00.00") stops the clock there through faketime.
  ProgramRun run(const std::optional<std::string>& frozen_time = std::nullopt,
                 const std::vector<std::string>& environment = {}) const;

 private:
  std::string path_;
};

/// faketime is there to freeze the clock.
bool have_faketime();

}  // namespace daygem::testing
