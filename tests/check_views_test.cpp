// daygem-check's views, the real program on scratch boards: each output
// byte for byte, --show's bytes, and the time a long list takes.
#include "check_views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "support/golden.h"
#include "support/good_board.h"

namespace daygem::testing {
namespace {

/// A screen and a list entry missing, the count drawing past the list, a
/// line 1 longer than the stamp keeps.
void make_faulty_board(ScratchBoard& board) {
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3.5", {"DAY1.BBS", "GONE.BBS", "DAY3.BBS"}));
  remove(board, "HOLIDAY/HALL.BBS");
  board.write("HOLIDAY/XMAS.BBS", "XMAS 1992 Welcome to the owl\r\nMerry Christmas\r\n");
}

/// The same with a DAYGEM.HOL that moves, adds, removes and ranges, and two
/// holidays that meet.
void make_busy_board(ScratchBoard& board) {
  make_faulty_board(board);
  board.write("DAYGEM.HOL",
              "EAST EASTER\r\n"
              "ADVE 12-01..12-03 ADV1.BBS ADV2.BBS ; Advent\r\n"
              "ANNI 06-01 ANNI1.BBS ANNI2.BBS ANNI3.BBS ; our anniversary\r\n"
              "BDAY 06-01 & <b>.BBS ; the sysop's birthday\r\n"
              "VETS OFF\r\n");
  for (const char* name : {"ADV1.BBS", "ADV2.BBS", "ANNI1.BBS", "ANNI3.BBS"})
    board.write(std::string("HOLIDAY/") + name, std::string(name) + "\r\nscreen\r\n");
}

/// The good board with screens in sets: plain-text forms of a few screens
/// and of the default, one with code page 437 and markup in it; one RIP form.
void make_set_board(ScratchBoard& board) {
  make_good_board(board);
  board.write("HOLIDAY/XMAS.ASC", "Merry Christmas & <all>\r\n\xdb\xdb\xb1 tree\r\n\x1aSAUCE00");
  board.write("HOLIDAY/day1.asc", "day one, plain\r\n");
  board.write("HOLIDAY/DAYGEM.ASC", "the default, plain\r\n");
  board.write("HOLIDAY/XMAS.RIP", "!|*|1K|@0000XMAS\r\n");
  board.write("DISP/WELCOME1.ASC", "yesterday, plain\r\n");
}

struct ViewCase {
  const char* file;  // in tests/check_views/
  std::function<void(ScratchBoard&)> make;
  std::vector<std::string> arguments;
  const char* frozen_time = nullptr;
  const char* page = nullptr;  // the file of the board compared, in place of the output
  bool posix_only = false;     // not for the Windows build: wine sets a COMSPEC of its own, and it draws no pages
};

const ViewCase view_cases[] = {
    {"report.txt", make_busy_board, {}, "2026-06-01 12:00:00.00", nullptr, true},
    {"plan-table-dates.txt", make_faulty_board, {"--plan", "1993"}},
    {"plan-holiday-file.txt", make_busy_board, {"--plan", "2026"}},
    {"date-ordinary.txt", make_busy_board, {"--date", "2026-03-02"}},
    {"date-drawn-holiday.txt", make_busy_board, {"--date", "2026-06-01"}},
    {"date-every-year.txt", make_good_board, {"--date", "12-25"}},
    {"show-holiday.txt", make_busy_board, {"--show", "2026-06-01"}},
    {"show-ordinary.txt", make_busy_board, {"--show", "2026-03-02"}},
    {"show-another-config.txt",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODES/NODE2.CFG", config("HOLIDAY\\", "DISP\\", "2", {"DAY1.BBS", "GONE.BBS"}));
     },
     {"--config", "NODES/NODE2.CFG", "--show", "03-02"}},
    {"page.html",
     make_busy_board,
     {"--plan", "2026", "--html", "page"},
     "2026-06-01 12:00:00.00",
     "page/index.html",
     true},
    {"report-sets.txt", make_set_board, {"--also", "ASC", "--also", "rip"}, "2026-06-01 12:00:00.00", nullptr, true},
    {"plan-sets.txt", make_set_board, {"--plan", "2026", "--also", "ASC", "--also", "RIP"}},
    {"date-sets.txt", make_set_board, {"--also", "asc", "--also", "RIP", "--date", "12-25"}},
    {"date-sets-drawn.txt", make_set_board, {"--also", "ASC", "--date", "2026-03-02"}},
    {"page-sets.html",
     make_set_board,
     {"--also", "ASC", "--also", "RIP", "--plan", "2026", "--html", "page"},
     "2026-06-01 12:00:00.00",
     "page/index.html",
     true},
};

/// Each view's output, byte for byte, as tests/check_views/ keeps it.
/// DAYGEM_UPDATE_GOLDEN=1 writes them afresh where a change is meant.
TEST(CheckProgram, ViewsKeepTheirExactOutput) {
  for (const ViewCase& c : view_cases) {
    SCOPED_TRACE(c.file);
    if (c.posix_only && windows_build()) continue;
    if (c.frozen_time && !have_faketime()) continue;
    if (c.page && !pages_built()) continue;
    ScratchBoard board;
    c.make(board);
    // The page's weeks open as the locale has them.
    ProgramRun run = board.run_check(c.arguments, {"LC_ALL=C"}, c.frozen_time);
    std::string got = c.page ? board.read(c.page).value_or("") : run.output;
    EXPECT_TRUE(matches_golden(std::string(DAYGEM_CHECK_VIEWS) + "/" + c.file, got, windows_build() && !c.page));
  }
}

TEST(CheckProgram, ALongListTakesAboutAsLongAsTheRun) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  // Long enough that a check growing with the square of the list would take
  // minutes; the run reads and prints every name once.
  constexpr int entries = 200000;
  ScratchBoard board;
  make_good_board(board);
  std::string text = config("HOLIDAY\\", "DISP\\", std::to_string(entries), {});
  for (int i = 0; i < entries; ++i) text += "DAY" + std::to_string(i % 3 + 1) + ".BBS\r\n";
  board.write("DAYGEM.CFG", text);
  auto seconds = [](auto&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  ProgramRun check;
  double check_time = seconds([&] { check = board.run_check({}); });
  EXPECT_EQ(check.exit_status, 0) << check.output.substr(0, 2000);
  EXPECT_NE(check.output.find("lines 7-200006: the 200000 screens for ordinary days are all there."),
            std::string::npos);
  ProgramRun run;
  double run_time = seconds([&] { run = board.run("1992-03-02 12:00:00.00"); });
  EXPECT_EQ(run.exit_status, 0);
  // Loose enough for a sanitizer build on a busy machine; a square would be minutes.
  EXPECT_LT(check_time, 10 * run_time + 5) << "the check took " << check_time << " s, the run " << run_time << " s";
}

TEST(CheckProgram, ShowRedirectedGivesTheBytesTheRunInstalls) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  struct Case {
    const char* date;
    const char* frozen_time;
    std::string screen;  // the one the day installs
  } cases[] = {
      {"12-25", "1992-12-25 12:00:00.00", "HOLIDAY/XMAS.BBS"},
      {"03-02", "1992-03-02 12:00:00.00", "HOLIDAY/DAY1.BBS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    ScratchBoard ran;
    ScratchBoard shown;
    for (ScratchBoard* board : {&ran, &shown}) {
      make_good_board(*board);
      board->write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"DAY1.BBS"}));
      board->write(c.screen, art_screen);
    }
    ASSERT_EQ(ran.run(c.frozen_time).exit_status, 0);
    std::optional<std::string> installed = ran.read("DISP/WELCOME1.BBS");
    ASSERT_TRUE(installed);
    ProgramRun run = shown.run_program(DAYGEM_CHECK_PROGRAM, {"--show", c.date});
    EXPECT_EQ(run.exit_status, 0);
    // This is the Linux check in either pass: its heading is a line of its
    // own, ending in LF; the screen's bytes after it are the run's.
    std::size_t heading_end = run.output.find('\n');
    ASSERT_NE(heading_end, std::string::npos);
    ASSERT_GT(heading_end, 0u);
    EXPECT_NE(run.output[heading_end - 1], '\r');
    EXPECT_EQ(run.output.substr(heading_end + 1), *installed);
    EXPECT_EQ(shown.read("DISP/WELCOME1.BBS"), "yesterday's screen\r\n") << "nothing written";
  }
}

}  // namespace
}  // namespace daygem::testing
