// daygem-check's whole-program tests: the case tables of the board check,
// split by subject, and what several files of them read.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/christmas_run.h"
#include "support/golden.h"
#include "support/good_board.h"

namespace daygem::testing {

/// A board, the check's arguments and its exit status; its whole output is
/// kept in tests/check_views/cases/, in a file named after the case.
struct CheckCase {
  const char* name;
  std::function<void(ScratchBoard&)> make;
  std::vector<std::string> arguments;
  int exit_status;
  std::vector<std::string> environment = {};
  bool posix_only = false;            // links, FIFOs and drives without letters
  const char* frozen_time = nullptr;  // the clock, for what depends on this year
  bool root_only = false;             // files of other users
  bool as_root_apart = false;         // as root it says otherwise: kept in a file of its own, and run as root
                                      // as another user too
};

std::span<const CheckCase> board_cases();
std::span<const CheckCase> date_cases();
std::span<const CheckCase> display_cases();

/// "--also without an extension" as a file's name: "also-without-an-extension".
inline std::string case_file_name(std::string_view name, bool as_root = false) {
  std::string file;
  for (char c : name) {
    bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      word = true;
    }
    if (word)
      file += c;
    else if (!file.empty() && file.back() != '-')
      file += '-';
  }
  while (!file.empty() && file.back() == '-') file.pop_back();
  return file + (as_root ? "-as-root" : "") + ".txt";
}

/// `printed`, a run's whole output on `board`, against
/// tests/check_views/cases/`file`: the scratch directories' names (the
/// board's, and each of `others`) and the user's own stand for themselves as
/// `{board}`, `{other}` and `{user}`; where their length differs from the
/// kept file's, which was written under /tmp as root, lines break elsewhere.
inline ::testing::AssertionResult keeps_output(const std::string& file, const std::string& printed,
                                               const ScratchBoard& board, const std::string& user,
                                               const std::vector<std::string>& others = {}) {
  const std::size_t scratch_length = std::string("/tmp/daygem-test.XXXXXX").size();
  std::string kept = with_token(printed, board.path());
  bool lengths_differ = board.path().size() != scratch_length || user != "root";
  if (windows_build()) {
    // Under wine the board is Z:\tmp\..., and the names below it are Windows's too.
    std::string windows = "Z:" + board.path();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    kept = with_token(kept, windows);
    for (std::size_t at = 0; (at = kept.find("{board}\\", at)) != std::string::npos;) kept[at += 7] = '/';
    lengths_differ = true;
  }
  for (const std::string& other : others) {
    kept = with_token(kept, other, "{other}");
    lengths_differ = lengths_differ || other.size() != scratch_length;
  }
  kept = with_token(kept, "user " + user, "user {user}");
  return matches_golden(std::string(DAYGEM_CHECK_VIEWS) + "/cases/" + file, kept, windows_build(),
                        kept != printed && lengths_differ);
}

/// The name of the user this test runs as.
std::string own_user_name();

/// The README's DAYGEM.HOL: it moves EAST, THAN and LABO, and no other of the table's.
inline const std::string readme_holiday_file =
    "; our board\r\n"
    "EAST  EASTER                     ; Easter on its day in every year\r\n"
    "THAN  4 THU NOV\r\n"
    "LABO  1 MON SEP\r\n"
    "ANNI  06-01 ANNI1.BBS ANNI2.BBS  ; our anniversary, one of two screens\r\n"
    "ADVE  12-01..12-24 ADV##.BBS     ; Advent, a screen a day; WINT and XMEV keep theirs\r\n"
    "ZEPH  OFF\r\n";

inline bool has_line_starting(const std::string& output, const std::string& start) {
  std::vector<std::string> lines = lines_of(output);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

/// examples/`tree` (board, boards/wwiv) copied onto `board`; how many files.
inline int copy_example(ScratchBoard& board, const std::string& tree) {
  const std::filesystem::path root = std::filesystem::path(DAYGEM_EXAMPLES) / tree;
  int copied = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) {
      board.write(std::filesystem::relative(entry.path(), root).generic_string(), text_of(entry.path().string()));
      ++copied;
    }
  return copied;
}

}  // namespace daygem::testing
