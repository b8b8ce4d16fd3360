// A whole run of the program against the lower bound (lower_bound.cpp), on
// screens of 10 KB, 1 MB, 10 MB and 100 MB in a board on the real disk.
// The two run in pairs, one right after the other; the ratio printed is the
// median of the pairs' ratios, so a slow moment of the disk weighs on both.
// Usage: install_ratio DAYGEM LOWER_BOUND
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "quiet_run.h"

namespace fs = std::filesystem;

namespace {

/// Runs `args` in `dir`, output thrown away; its wall time in seconds, or a negative on failure.
double timed_run(const std::string& dir, const std::vector<std::string>& args) {
  auto start = std::chrono::steady_clock::now();
  bool ran = run_quietly(dir, args);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return ran ? took.count() : -1;
}

struct Size {
  const char* label;
  std::size_t bytes;
  int pairs;
};

/// A board whose default screen is `bytes` long. No screens to draw from: on
/// an ordinary day the run installs DAYGEM.BBS; each holiday of the table has
/// its screen too, a hard link of the same bytes, so that a holiday night is
/// timed as a holiday and not as the recovery of a missing screen.
void make_board(const fs::path& board, std::size_t bytes) {
  fs::create_directories(board / "HOLIDAY");
  fs::create_directories(board / "DISP");
  std::ofstream(board / "DAYGEM.CFG", std::ios::binary)
      << "THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY/\r\nDISP/\r\n0\r\n";
  {
    std::ofstream screen(board / "HOLIDAY/DAYGEM.BBS", std::ios::binary);
    screen << "DEFAULT12 header\r\n";
    const std::string row = std::string(78, '\xdb') + "\r\n";
    for (std::size_t written = 18; written < bytes; written += row.size()) screen << row;
  }
  for (const daygem::Holiday& holiday : daygem::built_in_calendar().holidays)
    fs::create_hard_link(board / "HOLIDAY/DAYGEM.BBS", board / "HOLIDAY" / (holiday.code + ".BBS"));
  std::ofstream(board / "DISP/WELCOME1.BBS", std::ios::binary) << "OLD SCRN1\r\nyesterday\r\n";
}

/// Runs the program and the lower bound in pairs on `board` and prints the
/// medians; false when a run failed.
bool measure(const fs::path& board, const Size& size, const std::string& program, const std::string& lower_bound) {
  const std::vector<std::string> run = {program};
  const std::vector<std::string> bound = {lower_bound, "HOLIDAY/DAYGEM.BBS", "DISP/WELCOME1.BBS"};
  timed_run(board.string(), run);  // warm the page cache for both
  timed_run(board.string(), bound);
  std::vector<double> ratios, runs, bounds;
  for (int pair = 0; pair < size.pairs; ++pair) {
    // Alternating which goes first, so neither always finds the other's dirty pages.
    double first = timed_run(board.string(), pair % 2 ? bound : run);
    double second = timed_run(board.string(), pair % 2 ? run : bound);
    double whole = pair % 2 ? second : first, least = pair % 2 ? first : second;
    if (whole < 0 || least < 0) {
      std::fprintf(stderr, "%s: a run failed\n", size.label);
      return false;
    }
    runs.push_back(whole);
    bounds.push_back(least);
    ratios.push_back(whole / least);
  }
  std::printf("%-8s %11.2f ms %11.2f ms %8.2f\n", size.label, median(runs) * 1e3, median(bounds) * 1e3, median(ratios));
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: install_ratio DAYGEM LOWER_BOUND\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]).string();
  const std::string lower_bound = fs::absolute(argv[2]).string();
  const fs::path board = bench_directory("daygem-ratio");
  if (board.empty()) return 1;

  const Size sizes[] = {
      {"10 KB", 10'000, 101}, {"1 MB", 1'000'000, 51}, {"10 MB", 10'000'000, 21}, {"100 MB", 100'000'000, 7}};
  int status = 0;
  std::printf("%-8s %14s %14s %8s\n", "screen", "whole run", "lower bound", "ratio");
  for (const Size& size : sizes) {
    make_board(board, size.bytes);
    if (!measure(board, size, program, lower_bound)) status = 1;
    fs::remove_all(board / "HOLIDAY");
    fs::remove_all(board / "DISP");
  }
  fs::remove_all(board);
  return status;
}
