// daygem-check's figures, each with its memory peak: the nightly check of
// the example board beside the run's, the check and --show of a board whose
// screen is 100 MB, the page of a board of 300 screens of art drawn on one
// thread and on all of them, and the views of the short DAYGEM.HOL files that
// once took minutes or gigabytes.
// Usage: check_figures DAYGEM_CHECK [DAYGEM]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "quiet_run.h"

namespace fs = std::filesystem;

namespace {

struct Measured {
  double seconds = -1;  // the median; negative when a run failed
  long peak_kib = 0;    // the largest of the runs
};

/// Runs `args` in `dir` `times` times, output thrown away, with `environment` added.
Measured measure(const fs::path& dir, const std::vector<std::string>& args, int times,
                 const std::vector<std::string>& environment = {}) {
  std::vector<double> seconds;
  Measured measured;
  for (int i = 0; i < times; ++i) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = start_quietly(dir.string(), args, environment);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // --show and the page say "not ready" on some boards; only a crash or a usage error fails.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {};
    seconds.push_back(took.count());
    measured.peak_kib = std::max(measured.peak_kib, usage.ru_maxrss);
  }
  measured.seconds = median(seconds);
  return measured;
}

void print(const char* what, const Measured& m) {
  if (m.seconds < 0) {
    std::printf("  %-40s failed\n", what);
    return;
  }
  std::printf("  %-40s %9.1f ms   memory peak %6.1f MiB\n", what, m.seconds * 1e3,
              static_cast<double>(m.peak_kib) / 1024.0);
  std::fflush(stdout);
}

void write_config(const fs::path& board, const std::vector<std::string>& entries) {
  std::ofstream config(board / "DAYGEM.CFG", std::ios::binary);
  config << "THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY/\r\nDISP/\r\n" << entries.size() << "\r\n";
  for (const std::string& entry : entries) config << entry << "\r\n";
}

/// Rows of art: colours changing along each row, shaded blocks and text.
std::string art(std::mt19937& random, int rows) {
  const char shades[] = {'\xdb', '\xb2', '\xb1', '\xb0', ' ', '*', '\xdc', '\xdf'};
  std::string bytes;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 80;) {
      int run = 1 + static_cast<int>(random() % 8);
      bytes += "\x1b[" + std::string(random() % 2 ? "1;" : "0;") + std::to_string(30 + random() % 8) + ";" +
               std::to_string(40 + random() % 8) + "m";
      for (int i = 0; i < run && column < 80; ++i, ++column) bytes += shades[random() % sizeof shades];
    }
    bytes += "\x1b[0m\r\n";
  }
  return bytes;
}

/// The most of DAYGEM.HOL the programs read.
constexpr std::size_t holiday_file_cap = std::size_t{256} * 1024;

/// DAYGEM.HOL of `line` over and over, up to what the programs read.
std::string filled_with(const std::string& line) {
  std::string file;
  while (file.size() + line.size() + 2 <= holiday_file_cap) file += line + "\r\n";
  return file;
}

struct HolidayCase {
  const char* what;
  std::string file;
  std::vector<std::string> arguments;
};

/// Each view of each file, on a board whose screens are there but for the ranges'.
bool measure_holiday_files(const fs::path& board, const std::string& check) {
  write_config(board, {});
  std::ofstream(board / "HOLIDAY/DAYGEM.BBS", std::ios::binary) << "DEFAULT12\r\n";
  std::string one_code;
  for (int i = 0; i < 9000; ++i) one_code += "X 01-01..01-31 A##.BBS\r\n";
  std::string codes;
  for (int i = 1; codes.size() < holiday_file_cap - 40; ++i) {
    const std::string number = std::to_string(i);
    codes.append("C").append(number).append(" 01-01..12-31 C").append(number).append("##.BBS\r\n");
  }
  const std::string event = "P 1000-01-01..9999-12-31 A##.BBS\r\n";
  const HolidayCase cases[] = {
      {"event 1000-9999: the check", event, {}},
      {"event 1000-9999: --plan 9999", event, {"--plan", "9999"}},
      {"event 1000-9999: --date 12-30-9999", event, {"--date", "12-30-9999"}},
      {"to 2500: --plan 2500", "X 06-01..2500-06-10 A##.BBS\r\n", {"--plan", "2500"}},
      {"EQUINOX MAR..03-31: --plan 6096", "X EQUINOX MAR..03-31 A##.BBS\r\n", {"--plan", "6096"}},
      {"9,000 01-01..01-31 of one code: check", one_code, {}},
      {"9,000 01-01..01-31 of one code: --plan", one_code, {"--plan", "2027"}},
      {"256 KB 01-01..12-31 of one code: check", filled_with("X 01-01..12-31 A##.BBS"), {}},
      {"256 KB 01-01..12-31 of one code: --plan", filled_with("X 01-01..12-31 A##.BBS"), {"--plan", "2027"}},
      {"256 KB 01-01..12-31, a code each: check", codes, {}},
      {"256 KB EASTER..12-31: check", filled_with("X EASTER..12-31 A##.BBS"), {}},
      {"256 KB of the event: check", filled_with("P 1000-01-01..9999-12-31 A##.BBS"), {}},
  };
  bool all = true;
  for (const HolidayCase& c : cases) {
    std::ofstream(board / "DAYGEM.HOL", std::ios::binary) << c.file;
    std::vector<std::string> args{check};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    Measured m = measure(board, args, 3);
    print(c.what, m);
    all = all && m.seconds >= 0;
  }
  fs::remove(board / "DAYGEM.HOL");
  return all;
}

/// The example board, copied to `board`: the check a nightly script runs
/// before the run, beside the run itself, on a board of three entries.
bool measure_example_board(const fs::path& board, const std::string& check, const std::string& run) {
  fs::copy(EXAMPLE_BOARD, board, fs::copy_options::recursive);
  std::printf("the example board, medians of 21 runs:\n");
  Measured checked = measure(board, {check, "--quiet"}, 21);
  print("daygem-check --quiet", checked);
  if (run.empty()) return checked.seconds >= 0;
  Measured ran = measure(board, {run}, 21);
  print("daygem, the run", ran);
  return checked.seconds >= 0 && ran.seconds >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: check_figures DAYGEM_CHECK [DAYGEM]\n");
    return 2;
  }
  const std::string check = fs::absolute(argv[1]).string();
  const std::string run = argc == 3 ? fs::absolute(argv[2]).string() : std::string();
  const fs::path board = bench_directory("daygem-check");
  if (board.empty()) return 1;
  int status = 0;
  if (!measure_example_board(board / "example", check, run)) status = 1;
  fs::remove_all(board / "example");
  fs::create_directories(board / "HOLIDAY");
  fs::create_directories(board / "DISP");
  std::ofstream(board / "DISP/WELCOME1.BBS", std::ios::binary) << "OLD SCRN1\r\nyesterday\r\n";
  std::mt19937 random(1992);

  // A default screen of 100 MB, real art repeated, that every day installs.
  write_config(board, {});
  {
    std::ofstream screen(board / "HOLIDAY/DAYGEM.BBS", std::ios::binary);
    std::string rows = art(random, 25);
    screen << "\x1b[0;1;37mDEFAULT12 header\r\n";
    for (std::size_t written = 0; written < 100'000'000; written += rows.size()) screen << rows;
  }
  std::printf("daygem-check on a board whose screen is 100 MB, medians of 5 runs:\n");
  Measured checked = measure(board, {check}, 5);
  print("the check", checked);
  Measured shown = measure(board, {check, "--show", "03-02"}, 5);
  print("--show 03-02, redirected", shown);
  fs::remove(board / "HOLIDAY/DAYGEM.BBS");

  // 300 screens of art, each of its own height, drawn from on ordinary days.
  std::vector<std::string> entries;
  for (int i = 1; i <= 300; ++i) {
    std::string name = "ART" + std::to_string(i) + ".BBS";
    std::ofstream(board / "HOLIDAY" / name, std::ios::binary) << "\x1b[0mART" << i << " header\r\n"
                                                              << art(random, 20 + static_cast<int>(random() % 60));
    entries.push_back(name);
  }
  write_config(board, entries);
  std::ofstream(board / "HOLIDAY/DAYGEM.BBS", std::ios::binary) << "\x1b[0mDEFAULT12\r\n" << art(random, 25);
  unsigned all = std::max(std::thread::hardware_concurrency(), 1u);
  std::printf("--plan 2026 --html of a board of 300 screens of art, medians of 3 runs:\n");
  Measured one = measure(board, {check, "--plan", "2026", "--html", "page"}, 3, {"DAYGEM_CHECK_THREADS=1"});
  print("on 1 thread", one);
  std::string threads = "on " + std::to_string(all) + " threads";
  Measured many = measure(board, {check, "--plan", "2026", "--html", "page"}, 3,
                          {"DAYGEM_CHECK_THREADS=" + std::to_string(all)});
  print(threads.c_str(), many);
  if (one.seconds > 0 && many.seconds > 0) std::printf("  %-40s %9.2f\n", "speed-up", one.seconds / many.seconds);
  for (const Measured& m : {checked, shown, one, many})
    if (m.seconds < 0) status = 1;
  fs::remove_all(board / "page");
  for (const fs::directory_entry& art : fs::directory_iterator(board / "HOLIDAY")) fs::remove(art.path());
  std::printf("daygem-check on short DAYGEM.HOL files, medians of 3 runs:\n");
  if (!measure_holiday_files(board, check)) status = 1;
  fs::remove_all(board);
  return status;
}
