// daygem-check's views, the real program on scratch boards: each output
// byte for byte, --show's bytes, the page and its pictures, and the time a
// long list takes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <set>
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
    {"page.html", make_busy_board, {"--plan", "2026", "--html", "page"}, nullptr, "page/index.html", true},
    {"report-sets.txt", make_set_board, {"--also", "ASC", "--also", "rip"}, "2026-06-01 12:00:00.00", nullptr, true},
    {"plan-sets.txt", make_set_board, {"--plan", "2026", "--also", "ASC", "--also", "RIP"}},
    {"date-sets.txt", make_set_board, {"--also", "asc", "--also", "RIP", "--date", "12-25"}},
    {"date-sets-drawn.txt", make_set_board, {"--also", "ASC", "--date", "2026-03-02"}},
    {"page-sets.html",
     make_set_board,
     {"--also", "ASC", "--also", "RIP", "--plan", "2026", "--html", "page"},
     nullptr,
     "page/index.html",
     true},
};

/// Whether this daygem-check draws pages; a build without libansilove says not.
bool pages_built();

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
    ProgramRun run = board.run_check(c.arguments, {}, c.frozen_time);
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

/// A screen in the shape of real art, with sequences that must never reach a terminal.
const std::string art_screen =
    "\x1b[0;1;37m\r\n\x1b[2J\x1b[1;31m\xc9\xcd\xbb \x1b[5;44mblink\x1b[0m\r\n"
    "\x1b]2;OWNED\x07\x1b[6n\x1b[?25l\r\n\x1a"
    "SAUCE00";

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

/// Whether this daygem-check draws pages; a build without libansilove says not.
bool pages_built() {
  ScratchBoard board;
  make_good_board(board);
  return board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", board.path() + "/probe"}).exit_status !=
         2;
}

TEST(CheckProgram, HtmlWritesThePageAndItsPictures) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  ScratchBoard board;
  make_good_board(board);
  board.write("HOLIDAY/XMAS.BBS", art_screen);
  remove(board, "HOLIDAY/NEWY.BBS");
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "2", {"DAY1.BBS", "<b>&.BBS"}));
  ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", "page"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  std::optional<std::string> page = board.read("page/index.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->find("<script"), std::string::npos);
  EXPECT_EQ(page->find("http"), std::string::npos) << "nothing from elsewhere";
  EXPECT_NE(page->find("&lt;b&gt;&amp;.BBS"), std::string::npos);
  EXPECT_NE(page->find("missing: DAYGEM.BBS instead"), std::string::npos);
  std::size_t pictures = 0;
  for (std::size_t at = page->find("<img src=\""); at != std::string::npos; at = page->find("<img src=\"", at + 1)) {
    std::size_t start = at + 10;
    std::string file = page->substr(start, page->find('"', start) - start);
    std::optional<std::string> png = board.read("page/" + file);
    ASSERT_TRUE(png) << file;
    EXPECT_EQ(png->substr(0, 4), "\x89PNG") << file;
    ++pictures;
  }
  EXPECT_EQ(pictures, 34u + 2) << "each holiday and each entry of the list";
  for (const auto& [name, bytes] : board.snapshot())
    EXPECT_EQ(name.find(".daygem-"), std::string::npos) << "left behind: " << name;
}

/// The first line of the file the climbing board's names reach.
std::string first_line_of_passwd() {
  std::ifstream passwd("/etc/passwd");
  std::string line;
  std::getline(passwd, line);
  return line;
}

// The board installs /etc/passwd, and the check says so; it never shows the
// file's bytes, redirected or on the page.
TEST(CheckProgram, ScreensOutsideTheBoardAreNotShown) {
  if (windows_build()) GTEST_SKIP() << "/etc/passwd is a POSIX file";
  std::string secret = first_line_of_passwd();
  ASSERT_FALSE(secret.empty());
  ScratchBoard board;
  climbing_board(board);
  // As root the run never reads them, and the check shows DAYGEM.BBS in their place.
  const bool root = ::geteuid() == 0;
  for (const char* day : {"2026-03-02", "2026-03-03"}) {
    SCOPED_TRACE(day);
    ProgramRun run = board.run_check({"--show", day});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    if (root) {
      EXPECT_NE(run.output.find("DAYGEM.BBS, "), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(" (refused"), std::string::npos) << run.output;
    } else {
      EXPECT_NE(run.output.find(": it is /etc/passwd,"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find("outside the board's directories: the check does not read it."), std::string::npos)
          << run.output;
    }
    EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
  }
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  if (root) return;
  ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2026", "--html", "page"});
  EXPECT_NE(run.output.find("2 screens could not be pictured; the page says why."), std::string::npos) << run.output;
  std::optional<std::string> page = board.read("page/index.html");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find(": no picture (it is /etc/passwd, outside the board&#39;s directories: the check does not "
                       "read it)"),
            std::string::npos);
  EXPECT_EQ(page->find(secret), std::string::npos);
}

/// Rows of real art, each showing something; no clear among them, so a
/// screen made of them scrolls on.
const std::string art_rows =
    "\x1b[1;32m     Merry Christmas from THE NIGHT OWL!\r\n"
    "\x1b[0;32m  The sysop is away with family; the board runs on.\r\n"
    "\x1b[0;32m  Leave a message in the Christmas conference.\r\n"
    "\x1b[0;1;33;44m\xdb\xb2\xb1\xb0 \x1b[0m\r\n";

/// daygem-check run in `board`, its output into the file `output` there,
/// and its memory peak in KiB.
struct MeasuredRun {
  int exit_status = -1;
  long peak_kib = 0;
};
/// Starts `words` (a program and its arguments) in `board` in a process
/// group of its own, its output into the file `output` there.
pid_t start_in(const ScratchBoard& board, std::vector<std::string> words, const std::string& output) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string output_path = board.path() + "/" + output;
  pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    if (::chdir(board.path().c_str()) != 0) ::_exit(126);
    if (!std::freopen(output_path.c_str(), "wb", stdout) || !std::freopen("/dev/null", "rb", stdin)) ::_exit(126);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(child, child);
  return child;
}

MeasuredRun run_measured(const ScratchBoard& board, const std::vector<std::string>& arguments,
                         const std::string& output) {
  std::vector<std::string> words = {DAYGEM_CHECK_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_t child = start_in(board, words, output);
  rusage usage{};
  MeasuredRun run;
  run.exit_status = wait_for_run(child, -1, &usage);
  run.peak_kib = usage.ru_maxrss;
  return run;
}

// A screen of 100 MB, real art repeated: the check, --show and the page
// each read it piece by piece, in little memory.
TEST(CheckProgram, AHundredMegabyteScreenInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a child starts out holding this process's memory, and AddressSanitizer keeps freed memory";
#endif
  if (windows_build() || !have_faketime()) GTEST_SKIP() << "measured on the Linux programs, on Christmas";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"DAY1.BBS"}));
  std::size_t rows = 1;
  {
    std::string screen = "\x1b[0;1;37mXMAS 1992 old credit\r\n";
    for (; screen.size() < 100'000'000; rows += 4) screen += art_rows;
    board.write("HOLIDAY/XMAS.BBS", screen);
  }  // A child starts out as large as this process: the screen is let go first, and --show's bytes are read last.

  struct Case {
    std::vector<std::string> arguments;
    int exit_status;
  } cases[] = {{{}, 0}, {{"--plan", "1992", "--html", "page"}, 0}, {{"--show", "12-25"}, 0}};
  for (const Case& c : cases) {
    if (c.arguments.size() > 2 && !pages_built()) continue;
    SCOPED_TRACE(c.arguments.empty() ? "the check" : c.arguments.front());
    MeasuredRun run = run_measured(board, c.arguments, "OUTPUT.TXT");
    EXPECT_EQ(run.exit_status, c.exit_status);
    std::cout << (c.arguments.empty() ? "the check" : c.arguments.front()) << " of a 100 MB screen: memory peak "
              << run.peak_kib << " KiB" << std::endl;
    EXPECT_LT(run.peak_kib, 32 * 1024);
    std::string output = board.read("OUTPUT.TXT").value_or("");
    if (c.arguments.empty()) {
      EXPECT_NE(output.find("Ready: no problems"), std::string::npos) << output;
    } else if (c.arguments.front() == "--show") {
      ASSERT_EQ(board.run(std::string("1992-12-25 12:00:00.00")).exit_status, 0);
      std::optional<std::string> installed = board.read("DISP/WELCOME1.BBS");
      ASSERT_TRUE(installed);
      ASSERT_GT(installed->size(), 100'000'000u);
      EXPECT_TRUE(output.substr(output.find('\n') + 1) == *installed) << "the bytes the run installs";
    } else {
      std::optional<std::string> page = board.read("page/index.html");
      ASSERT_TRUE(page);
      EXPECT_NE(page->find("XMAS.BBS has " + std::to_string(rows) + " rows: the picture shows the first 1000"),
                std::string::npos);
      EXPECT_NE(page->find("alt=\"XMAS.BBS as installed\" width=\"640\" height=\"16000\""), std::string::npos);
    }
  }
}

// One task a picture, side by side: the page and its pictures are the same
// byte for byte as one thread draws them.
TEST(CheckProgram, ThePageIsTheSameDrawnOnOneThreadOrMany) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "GONE.BBS"}));
  int n = 0;
  for (const auto& [name, bytes] : board.snapshot()) {
    if (!name.starts_with("HOLIDAY/") || name == "HOLIDAY/DAY1.BBS") continue;
    // Each its own: a mix-up of two pictures shows.
    std::string screen = "\x1b[0m" + name + "\r\n";
    for (int row = 0; row <= n % 7; ++row) screen += "\x1b[1;3" + std::to_string(n % 8) + "m" + art_rows;
    board.write(name, screen + "\x1b[0;40;38;2;1;2;3t\x1b[1;200;100;0t" + std::to_string(n++) + "\r\n");
  }
  // Past the 1 MiB held for a drawing thread: read and drawn piece by piece between the others.
  std::string tall;
  for (std::size_t row = 0; row < 1200 || tall.size() <= std::size_t{1} << 20; ++row) tall += art_rows;
  board.write("HOLIDAY/DAY1.BBS", "\x1b[0mDAY1 1992\r\n" + tall);
  std::map<std::string, std::string> pages[2];
  for (int i = 0; i < 2; ++i) {
    std::string dir = i == 0 ? "one" : "many";
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", dir}, std::nullopt,
                                       {std::string("DAYGEM_CHECK_THREADS=") + (i == 0 ? "1" : "16")});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    for (const auto& [name, bytes] : board.snapshot())
      if (name.starts_with(dir + "/")) pages[i][name.substr(dir.size() + 1)] = bytes;
  }
  EXPECT_GT(pages[0].size(), 30u);
  ASSERT_EQ(pages[0].size(), pages[1].size());
  for (const auto& [name, bytes] : pages[0]) EXPECT_TRUE(pages[1][name] == bytes) << name;
}

/// A PNG's own width and height, from its header.
std::pair<int, int> png_size(const std::string& png) {
  auto number = [&](std::size_t at) {
    int n = 0;
    for (std::size_t i = at; i < at + 4 && i < png.size(); ++i) n = n * 256 + static_cast<unsigned char>(png[i]);
    return n;
  };
  return {number(16), number(20)};
}

// A count of 2.5 draws past the list a fifth of the day; FATH moves onto
// SUMM's day in 2027; an Advent range meets WINT and XMEV; VETS is OFF.
TEST(CheckProgram, ThePageHasEveryHolidayOfThePlanAndWhatEachDrawInstalls) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  // The screens in a directory of their own, and in the board's: the draws past the list name no file at all there.
  for (std::string screen_dir : {"HOLIDAY\\", ""}) {
    SCOPED_TRACE("screens in \"" + screen_dir + "\"");
    ScratchBoard board;
    make_good_board(board);
    board.write("HOLIDAY/ADV1.BBS", "ADVENT\r\nscreen\r\n");
    if (screen_dir.empty())
      for (const auto& [name, bytes] : board.snapshot())
        if (name.starts_with("HOLIDAY/")) board.write(name.substr(8), bytes);
    board.write("DAYGEM.CFG", config(screen_dir, "DISP\\", "2.5", {"DAY1.BBS", "DAY2.BBS"}));
    board.write("DAYGEM.HOL", "FATH 3 SUN JUN\r\nVETS OFF\r\nADVE 12-01..12-24 ADV1.BBS ; Advent\r\n");
    // The program pages_built asked, as the other page tests run it: a Windows build draws none.
    ProgramRun plan = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2027"});
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2027", "--html", "page"});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::optional<std::string> page = board.read("page/index.html");
    ASSERT_TRUE(page);

    using Row = std::pair<std::string, std::string>;  // date and code
    std::vector<Row> planned, listed;
    static const std::regex plan_row(
        "^[A-Z][a-z]{2} ([0-9]{2}-[0-9]{2})-2027 +[^ ]+(?: \\+[0-9]+)? +([A-Z0-9]{4})[ :,]");
    for (const std::string& line : lines_of(plan.output)) {
      std::smatch m;
      if (std::regex_search(line, m, plan_row)) planned.emplace_back(m[1], m[2]);
    }
    static const std::regex page_row(
        "<td class=\"date\"[^>]*>([0-9-]+)</td><td class=\"date\"[^>]*>[A-Za-z]+</td>"
        "<td class=\"code\"[^>]*>([^<]*)</td>");
    for (auto it = std::sregex_iterator(page->begin(), page->end(), page_row); it != std::sregex_iterator(); ++it)
      listed.emplace_back((*it)[1], (*it)[2]);
    EXPECT_EQ(listed, planned) << "the page lists what --plan lists";
    for (const Row& row : std::vector<Row>{{"06-20", "SUMM"}, {"11-11", "VETS"}, {"12-21", "ADVE"}, {"12-24", "ADVE"}})
      EXPECT_NE(std::find(listed.begin(), listed.end(), row), listed.end()) << row.first << " " << row.second;

    std::size_t nameless = page->find("<td>(no entry)</td>");
    ASSERT_NE(nameless, std::string::npos);
    std::string line = page->substr(nameless, page->find('\n', nameless) - nameless);
    EXPECT_NE(line.find("never read: DAYGEM.BBS instead"), std::string::npos) << line;
    EXPECT_NE(line.find("alt=\"DAYGEM.BBS as installed\""), std::string::npos) << line;
    EXPECT_EQ(page->find(": no picture ("), std::string::npos);

    // At the size libansilove drew it, linked to it.
    static const std::regex img(
        "<a href=\"([^\"]+)\"><img src=\"([^\"]+)\"[^>]* width=\"([0-9]+)\" height=\"([0-9]+)\">");
    std::size_t pictures = 0;
    for (auto it = std::sregex_iterator(page->begin(), page->end(), img); it != std::sregex_iterator();
         ++it, ++pictures) {
      const std::smatch& m = *it;
      EXPECT_EQ(m[1], m[2]);
      std::optional<std::string> png = board.read("page/" + m[2].str());
      ASSERT_TRUE(png) << m[2];
      EXPECT_EQ(png_size(*png), std::make_pair(std::stoi(m[3]), std::stoi(m[4]))) << m[2];
      EXPECT_EQ(m[3], "640") << "80 columns of 8 pixels";
    }
    std::size_t images = 0;
    for (std::size_t at = page->find("<img "); at != std::string::npos; at = page->find("<img ", at + 1)) ++images;
    EXPECT_EQ(pictures, images) << "every picture linked and sized";
    EXPECT_GT(pictures, 30u);
  }
}

/// The files of the page in `dir` of `board`, by their names there; the
/// runs' lock file is their turn, not the page's.
std::map<std::string, std::string> page_in(const ScratchBoard& board, const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(board.path() + "/" + dir)) {
    const std::string name = entry.path().filename().string();
    if (name != ".daygem-lock") files[name] = board.read(dir + "/" + name).value_or("");
  }
  return files;
}

/// The pictures `page` shows, by the names its src attributes give.
std::set<std::string> shown_by(const std::string& page) {
  std::set<std::string> names;
  for (std::size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1))
    names.insert(page.substr(at + 5, page.find('"', at + 5) - at - 5));
  return names;
}

/// Which of `pages` `found` holds whole: its index.html and every picture
/// that one shows, byte for byte; else why none. `beside` counts the other files.
std::string whole_page_of(const std::map<std::string, std::string>& found,
                          const std::map<std::string, std::map<std::string, std::string>>& pages, std::size_t& beside) {
  auto index = found.find("index.html");
  if (index == found.end()) return "no page";
  for (const auto& [which, page] : pages) {
    if (page.at("index.html") != index->second) continue;
    std::set<std::string> shown = shown_by(index->second);
    for (const std::string& name : shown)
      if (!found.contains(name) || found.at(name) != page.at(name)) return which + " page without its " + name;
    beside = found.size() - shown.size() - 1;
    return which;
  }
  return "a page of neither run";
}

// daygem-check --html killed by SIGKILL at each rename, removal and flush
// it makes (through strace) and at random moments, over a page of another
// day's screens: the page there is the old one or the new one, whole, with
// at most one run's files beside it, and the next run leaves nothing else.
TEST(CheckProgram, AKilledHtmlLeavesTheOldPageOrTheNewOneWhole) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  if (windows_build() || std::getenv("DAYGEM_PROGRAM_WRAPPER")) GTEST_SKIP() << "these runs signal the program itself";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"DAY1.BBS"}));
  // A page of eight pictures, so that each of its steps can take a kill.
  std::string turned_off;
  for (std::size_t i = 7; i < holiday_codes.size(); ++i) turned_off += holiday_codes[i] + " OFF\r\n";
  board.write("DAYGEM.HOL", turned_off);
  const std::vector<std::string> check = {DAYGEM_CHECK_PROGRAM, "--plan", "1993", "--html", "page"};
  namespace fs = std::filesystem;
  ASSERT_EQ(wait_for_run(start_in(board, check, "OUT.TXT")), 0);
  fs::copy(board.path() + "/page", board.path() + "/old");
  std::map<std::string, std::map<std::string, std::string>> pages;
  pages["old"] = page_in(board, "page");
  // The new page's pictures differ from the old page's.
  for (const auto& [name, bytes] : board.snapshot())
    if (name.starts_with("HOLIDAY/")) board.write(name, "\x1b[1;33m" + bytes);
  auto reset = [&] {
    fs::remove_all(board.path() + "/page");
    fs::copy(board.path() + "/old", board.path() + "/page");
  };
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(wait_for_run(start_in(board, check, "OUT.TXT")), 0);
  const auto whole_run = std::chrono::steady_clock::now() - started;
  pages["new"] = page_in(board, "page");
  const std::size_t pictures = shown_by(pages["new"]["index.html"]).size();
  ASSERT_EQ(pictures, 8u);

  // Each kill: the words that start the killed run, or a moment in microseconds.
  std::vector<std::vector<std::string>> traced;
  bool have_strace = std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
  for (const char* call : {"rename", "unlink", "fdatasync", "fsync"})
    for (std::size_t when = 1; have_strace && when <= pictures + 1; ++when) {
      std::vector<std::string> words = {"strace",
                                        "-o",
                                        "/dev/null",
                                        "-e",
                                        std::string("trace=") + call,
                                        "-e",
                                        std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(when)};
      words.insert(words.end(), check.begin(), check.end());
      traced.push_back(words);
    }
  std::mt19937 random(20261230);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count());
  const std::size_t random_kills = 20;
  std::map<std::string, int> left;
  int killed = 0, with_files_beside = 0;
  for (std::size_t kill = 0; kill < traced.size() + random_kills; ++kill) {
    SCOPED_TRACE(kill < traced.size() ? traced[kill][6] : "at a random moment");
    reset();
    if (kill < traced.size()) {
      killed += wait_for_run(start_in(board, traced[kill], "OUT.TXT")) == 128 + SIGKILL;
    } else {
      pid_t child = start_in(board, check, "OUT.TXT");
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      ::kill(-child, SIGKILL);
      killed += wait_for_run(child) == 128 + SIGKILL;
    }
    std::size_t beside = 0;
    std::string found = whole_page_of(page_in(board, "page"), pages, beside);
    ++left[found];
    EXPECT_TRUE(found == "old" || found == "new") << found;
    EXPECT_LE(beside, pictures + 1) << "one run's pictures, and the file it was writing";
    with_files_beside += beside > 0;

    ASSERT_EQ(wait_for_run(start_in(board, check, "OUT.TXT")), 0) << board.read("OUT.TXT").value_or("");
    std::map<std::string, std::string> next = page_in(board, "page");
    EXPECT_EQ(next.size(), pictures + 1) << "the page and its pictures, nothing else";
    std::set<std::string> shown = shown_by(next["index.html"]);
    for (const std::string& name : shown) EXPECT_TRUE(next.contains(name)) << name;
  }
  std::cout << traced.size() + random_kills << " kills (" << traced.size() << " at a rename, removal or flush, "
            << random_kills << " at random), " << killed << " of them while the run was on: the old page whole after "
            << left["old"] << ", the new page whole after " << left["new"] << ", neither after "
            << traced.size() + random_kills - left["old"] - left["new"] << "; files beside it after "
            << with_files_beside << ", after the next run none" << std::endl;
  RecordProperty("killed_pages_not_whole", static_cast<int>(traced.size() + random_kills) - left["old"] - left["new"]);
}

// A root check into a directory any user may write: links another user
// planted in the page's name and in pictures' names are replaced or
// removed, and root's file they lead to is left as it was.
TEST(CheckProgram, HtmlFollowsNoLinkAnotherUserPlantedInThePage) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  namespace fs = std::filesystem;
  ScratchBoard board;
  make_good_board(board);
  board.write("SECRET", "root's own\n");
  ASSERT_EQ(::chmod((board.path() + "/SECRET").c_str(), 0600), 0);
  board.make_directory("page");
  ASSERT_EQ(::chmod((board.path() + "/page").c_str(), 01777), 0);
  const uid_t other = 4321;
  for (const char* name : {"index.html", "p1-01-NEWY.BBS.png", "p7-02-KING.BBS.png", "index.html.daygem-0123abcd"}) {
    std::string planted = board.path() + "/page/" + name;
    ASSERT_EQ(::symlink("../SECRET", planted.c_str()), 0);
    ASSERT_EQ(::lchown(planted.c_str(), other, other), 0);
  }
  ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", "page"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(board.read("SECRET"), "root's own\n");
  struct stat info {};
  ASSERT_EQ(::stat((board.path() + "/SECRET").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  std::optional<std::string> page = board.read("page/index.html");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("src=\"p8-01-NEWY.BBS.png\""), std::string::npos) << "past the runs the links tell of";
  EXPECT_FALSE(fs::is_symlink(board.path() + "/page/index.html"));
  for (const char* name : {"p1-01-NEWY.BBS.png", "p7-02-KING.BBS.png"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(board.path() + "/page/" + name))) << name << ": no page shows it";
  EXPECT_TRUE(fs::is_symlink(board.path() + "/page/index.html.daygem-0123abcd")) << "no file of ours: left alone";
}

TEST(CheckProgram, HtmlIntoADirectoryThatCantBeWrittenWritesNothing) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  struct Case {
    const char* dir;
    const char* says;
  } cases[] = {
      {"DAYGEM.CFG", "DAYGEM.CFG is there but is no directory"},
      {"DAYGEM.CFG/page", "can't make the directory DAYGEM.CFG/page: Not a directory"},
      {"none/page", "can't make the directory none/page: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    ScratchBoard board;
    make_good_board(board);
    auto before = board.snapshot();
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", c.dir});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nothing was written"), std::string::npos) << run.output;
    EXPECT_EQ(board.snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists(board.path() + "/none"));
  }
}

}  // namespace
}  // namespace daygem::testing
