// daygem-check, the real program, run on scratch boards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/board_files.h"
#include "support/scratch_board.h"

namespace daygem::testing {
namespace {

std::string config(const std::string& source_dir, const std::string& target_dir, const std::string& count,
                   const std::vector<std::string>& entries, const std::string& line_end = "\r\n") {
  return BoardConfig{
      .screen_dir = source_dir, .display_dir = target_dir, .count = count, .entries = entries, .line_end = line_end}
      .text();
}

/// Every screen the run could want, and the display file; no line 1 runs
/// past what the stamp keeps.
void make_good_board(ScratchBoard& board) {
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}));
  for (const std::string& code : holiday_codes)
    board.write(std::string("HOLIDAY/") + code + ".BBS", code + std::string("\r\nscreen\r\n"));
  for (const char* name : {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS", "DAYGEM.BBS"})
    board.write(std::string("HOLIDAY/") + name,
                std::string(name).substr(0, std::string(name).find('.')) + "\r\nscreen\r\n");
  board.write("DISP/WELCOME1.BBS", "yesterday's screen\r\n");
}

void remove(ScratchBoard& board, const std::string& name) { std::filesystem::remove_all(board.path() + "/" + name); }

/// Directories whose copy commands run long: entry 1's has 135 characters, DAYGEM.BBS's 100.
void make_long_board(ScratchBoard& board, std::size_t source_length) {
  std::string source_dir = std::string(source_length - 1, 'S') + "/";
  std::string target_dir = std::string(31, 'T') + "/";
  std::string entry = std::string(41, 'E') + ".BBS";
  board.write("DAYGEM.CFG", config(source_dir, target_dir, "1", {entry}));
  for (const std::string& code : holiday_codes) board.write(source_dir + code + ".BBS", "holiday\r\n");
  board.write(source_dir + entry, "ENTRY ONE\r\n");
  board.write(source_dir + "DAYGEM.BBS", "DEFAULT12\r\n");
  board.write(target_dir + "WELCOME1.BBS", "old\r\n");
}

std::vector<std::string> lines_of(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct Case {
  const char* name;
  std::function<void(ScratchBoard&)> make;
  std::vector<std::string> arguments;
  int exit_status;
  std::vector<std::string> lines;  // whole lines of the report, in this order
  std::vector<std::string> environment = {};
  bool posix_only = false;            // links, FIFOs and drives without letters
  const char* frozen_time = nullptr;  // the clock, for what depends on this year
};

/// The good board with one change of DAYGEM.CFG.
std::function<void(ScratchBoard&)> good_board_with(const std::string& target_file, const std::string& source_dir,
                                                   const std::string& target_dir,
                                                   const std::vector<std::string>& entries = {"DAY1.BBS", "DAY2.BBS"},
                                                   const std::function<void(ScratchBoard&)>& more = nullptr) {
  return [=](ScratchBoard& board) {
    make_good_board(board);
    std::string text = config(source_dir, target_dir, std::to_string(entries.size()), entries);
    std::string head = "WELCOME1.BBS\r\n";
    text.replace(text.find(head), head.size(), target_file + "\r\n");
    board.write("DAYGEM.CFG", text);
    if (more) more(board);
  };
}

void make_fifo(ScratchBoard& board, const std::string& name) {
  std::filesystem::remove(board.path() + "/" + name);
  ASSERT_EQ(::mkfifo((board.path() + "/" + name).c_str(), 0644), 0);
}

/// A good board with a DAYGEM.HOL that moves, adds and removes, and a line it can't read.
void make_holiday_file_board(ScratchBoard& board) {
  make_good_board(board);
  board.write("daygem.hol",
              "; our board\r\n"
              "EAST EASTER\r\n"
              "ANNI 06-01 ANNI1.BBS ANNI2.BBS ; our anniversary\r\n"
              "THAN 4 THUR NOV\r\n"
              "XMAS OFF\r\n");
  board.write("HOLIDAY/ANNI1.BBS", "ANNI1\r\nscreen\r\n");
}

const Case cases[] = {
    {"a good board",
     make_good_board,
     {},
     0,
     {"DayGem board check", "ok       DAYGEM.CFG reads cleanly: lines 1-9.",
      "ok       lines 7-9: the 3 screens for ordinary days are all there.",
      "ok       DAYGEM.BBS, the default screen, is there: HOLIDAY\\DAYGEM.BBS.",
      "ok       all 34 holiday screens are there.",
      "ok       lines 3, 5: the display file DISP\\WELCOME1.BBS is there and can be", "Ready: no problems."}},
    {"missing holiday screens fall back to the default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/NEWY.BBS");
     },
     {},
     0,
     {"ok       32 of the 34 holiday screens are there: KING.BBS LINC.BBS VALE.BBS",
      "warning  2 holiday screens in HOLIDAY\\ (line 4) are missing: on their dates the",
      "         run installs DAYGEM.BBS instead: NEWY.BBS XMAS.BBS.", "Ready: no problems, 1 warning."}},
    {"missing holiday screens and no default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {},
     1,
     {"PROBLEM  HOLIDAY\\DAYGEM.BBS, the default screen, is missing: where the run",
      "PROBLEM  1 holiday screen in HOLIDAY\\ (line 4) is missing: on its date the run",
      "         ends with a fatal report, as DAYGEM.BBS cannot stand in: XMAS.BBS.", "Not ready: 2 problems."}},
    {"a configuration with LF line ends",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "DAY3.BBS"}, "\n"));
     },
     {},
     1,
     {"PROBLEM  lines 1-9 end in LF alone, and the run ends a line only at CR, so it",
      "         reads lines 1-9 as one, the board's name. Save DAYGEM.CFG with CR LF",
      "PROBLEM  the file ends before the sysop's name, the run's line 2: ERROR # 62,",
      "The run installs nothing. It prints:", "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 62",
      "Not ready: 2 problems."}},
    {"no configuration",
     [](ScratchBoard&) {},
     {},
     1,
     {"PROBLEM  there is no DAYGEM.CFG in this directory: ERROR # 53, File not found.",
      "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 53"}},
    {"a missing display directory",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "DISP");
     },
     {},
     1,
     {"PROBLEM  line 5: the display directory DISP\\ does not exist: the copy fails,",
      "         the stamp meets ERROR # 76, Path not found, and so does its fall-back:", "Not ready: 1 problem."}},
    {"a display file not there yet is not created",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "DISP/WELCOME1.BBS");
     },
     {},
     0,
     {"warning  lines 3, 5: the display file DISP\\WELCOME1.BBS is not there yet. The",
      "Ready: no problems, 1 warning."}},
    {"an over-long copy command falls back to the default",
     [](ScratchBoard& board) { make_long_board(board, 40); },
     {},
     0,
     {"warning  1 copy command is longer than the 124 characters the command",
      "         interpreter takes: for this screen the run installs DAYGEM.BBS",
      "         instead: EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE.BBS (135). Lines",
      "Ready: no problems, 1 warning."}},
    {"copy commands too long even for the default",
     [](ScratchBoard& board) { make_long_board(board, 65); },
     {},
     1,
     {"PROBLEM  the copy command for DAYGEM.BBS has 125 characters, more than the 124", "Not ready: 2 problems."}},
    {"the plan of a year",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
     },
     {"--plan", "1993"},
     0,
     {"DayGem plan for 1993, with the screens in HOLIDAY\\", "date            screen          on the board",
      "Fri 01-01-1993  NEWY.BBS        NEWY New Year's Day: there",
      "Sat 08-07-1993  LABO.BBS        LABO Labor Day: there", "Mon 10-18-1993  ZEPH.BBS        ZEPH: there",
      "Sat 12-25-1993  XMAS.BBS        XMAS Christmas: missing: DAYGEM.BBS instead",
      "Fri 12-31-1993  NYEV.BBS        NYEV New Year's Eve: there", "331 other days  random of 3     all 3 there",
      "Without DAYGEM.HOL the table's dates stand; in 1993 these miss their day:",
      "  KING: Martin Luther King Day 1993 is 01-18; DAYGEM.HOL line: KING 3 MON JAN",
      "  EAST: Easter 1993 is 04-11; DAYGEM.HOL line: EAST EASTER",
      "  LABO: Labor Day 1993 is 09-06; DAYGEM.HOL line: LABO 1 MON SEP. The table's", "    08-07 falls a month early.",
      "  AUTU: First Day of Autumn 1993 is about 09-22; DAYGEM.HOL line: AUTU 09-22.",
      "  THAN: Thanksgiving 1993 is 11-25; DAYGEM.HOL line: THAN 4 THU NOV"}},
    {"one ordinary day",
     make_good_board,
     {"--date", "03-02"},
     0,
     {"DayGem on 03-02, the same in every year", "line   drawn    screen          on the board",
      "7      33.3%    DAY1.BBS        there", "8      33.3%    DAY2.BBS        there",
      "9      33.3%    DAY3.BBS        there"}},
    {"one holiday without its screen or the default",
     [](ScratchBoard& board) {
       make_good_board(board);
       remove(board, "HOLIDAY/XMAS.BBS");
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "12-25"},
     1,
     {"12-25 is XMAS in the holiday table: the run installs XMAS.BBS.",
      "  HOLIDAY\\XMAS.BBS: missing; DAYGEM.BBS missing too: the run fails"}},
    {"a date that is not one",
     make_good_board,
     {"--date", "02-30"},
     2,
     {"daygem-check: --date takes a date as YYYY-MM-DD or MM-DD (this year's), such as", "12-25, not 02-30",
      "usage: daygem-check [--config FILE] [--plan YEAR [--html DIR]]"}},
    {"a holiday file",
     make_holiday_file_board,
     {},
     1,
     {"warning  1 holiday screen in HOLIDAY\\ (line 4) is missing: on its date the run",
      "         installs DAYGEM.BBS instead: ANNI2.BBS.",
      "PROBLEM  DAYGEM.HOL line 4: THUR is not a weekday: write MON, TUE, WED, THU,",
      "         FRI, SAT or SUN. The run skips the line.",
      "ok       DAYGEM.HOL: 3 holiday lines in force: 1 moved, 1 added, 1 turned off.",
      "warning  DLSS (the table) falls on the day of EAST (line 2), which the run", "         shows: 04-05-2026.",
      "warning  GOOD (the table) falls on the day of EAST (line 2), which the run", "         shows: 04-17-2033.",
      "Not ready: 1 problem, 4 warnings."},
     {},
     false,
     "2026-06-01 12:00:00.00"},
    {"the plan of a year with the holiday file",
     make_holiday_file_board,
     {"--plan", "2026"},
     0,
     {"Sun 04-05-2026  EAST.BBS        EAST Easter, moved by line 2: there",
      "Sun 04-05-2026  DLSS.BBS        DLSS Daylight Saving Time Begins: not shown,",
      "                                EAST has the day",
      "Mon 06-01-2026  ANNI1.BBS +1    ANNI our anniversary, added by line 3: drawn, 1",
      "                                of 2 there; DAYGEM.BBS for the rest",
      "Fri 12-25-2026  -               XMAS Christmas, removed by line 5",
      "332 other days  random of 3     all 3 there"}},
    {"a day of this year with the holiday file",
     make_holiday_file_board,
     {"--date", "06-01"},
     0,
     {"DayGem on Mon 06-01-2026", "06-01-2026 is ANNI our anniversary, added by line 3: the run draws its screen",
      "       50.0%    ANNI1.BBS       there", "       50.0%    ANNI2.BBS       missing: DAYGEM.BBS instead"},
     {},
     false,
     "2026-03-01 12:00:00.00"},
    {"a day of another year with the holiday file",
     make_holiday_file_board,
     {"--date", "2027-03-28"},
     0,
     {"DayGem on Sun 03-28-2027", "03-28-2027 is EAST Easter, moved by line 2: the run installs EAST.BBS.",
      "  HOLIDAY\\EAST.BBS: there"}},
    {"help", [](ScratchBoard&) {}, {"--help"}, 0, {"usage: daygem-check [--config FILE] [--plan YEAR [--html DIR]]"}},
    {"version", [](ScratchBoard&) {}, {"--version"}, 0, {"daygem-check 1.2"}},
    {"a stray word after a day",
     make_good_board,
     {"--date", "12-25", "extra"},
     2,
     {"daygem-check: unknown argument extra"}},
    {"another configuration, its directories relative to the current one",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODES/NODE2.CFG", config("HOLIDAY\\", "DISP\\", "0", {}));
     },
     {"--config", "NODES/NODE2.CFG"},
     0,
     {"ok       NODES/NODE2.CFG reads cleanly: lines 1-6.",
      "ok       DAYGEM.BBS, the default screen, is there: HOLIDAY\\DAYGEM.BBS.", "Ready: no problems."}},
    {"another configuration that is not there",
     make_good_board,
     {"--config", "NODE3.CFG"},
     1,
     {"PROBLEM  there is no NODE3.CFG: ERROR # 53, File not found."}},

    {"blanks in a name of the list",
     good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {"DAY1.BBS", "MY DAY.BBS"},
                     [](ScratchBoard& board) { board.write("HOLIDAY/MY DAY.BBS", "MY DAY\r\n"); }),
     {},
     1,
     {"PROBLEM  line 8: a screen of the list holds a blank: the command interpreter", "           line 8: MY DAY.BBS",
      "Not ready: 1 problem."}},
    {"COMSPEC names a program that is not there",
     make_good_board,
     {},
     1,
     {"PROBLEM  COMSPEC names NOCOMMAND.COM, which is not there: the run can't start", "Not ready: 1 problem."},
     {"COMSPEC=NOCOMMAND.COM"}},
    {"COMSPEC names a directory",
     make_good_board,
     {},
     1,
     {"PROBLEM  COMSPEC names HOLIDAY, which is a directory: the run can't start it", "Not ready: 1 problem."},
     {"COMSPEC=HOLIDAY"}},
    {"a line 1 longer than the stamp keeps",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("HOLIDAY/XMAS.BBS", "XMAS 1992 Welcome to the owl\r\nMerry Christmas\r\n");
     },
     {},
     0,
     {"warning  1 screen holds more on line 1 than the stamp keeps: it keeps the first",
      "           HOLIDAY\\XMAS.BBS: keeps \"XMAS 1992\", loses \" Welcome to the owl\"",
      "Ready: no problems, 1 warning."}},
    {"a byte-order mark",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", "\xEF\xBB\xBF" + *board.read("DAYGEM.CFG"));
     },
     {},
     0,
     {"warning  line 1: DAYGEM.CFG begins with a UTF-8 byte-order mark (the bytes EF",
      "Ready: no problems, 1 warning."}},
    {"names apart only by letter case",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("HOLIDAY/xmas.bbs", "xmas\r\n");
     },
     {},
     0,
     {"warning  names that differ only in letter case stand side by side: the run",
      "           HOLIDAY\\XMAS.BBS: opens XMAS.BBS, never xmas.bbs", "Ready: no problems, 1 warning."},
     {},
     true},
    {"a drive letter where drives have none",
     good_board_with("WELCOME1.BBS", "C:\\HOLIDAY\\", "DISP\\"),
     {},
     1,
     {"PROBLEM  line 4: the screen directory C:\\HOLIDAY\\ begins with a drive letter,", "Not ready: 1 problem."},
     {},
     true},
    {"a display file that is the configuration",
     good_board_with("DAYGEM.CFG", "HOLIDAY\\", ""),
     {},
     1,
     {"PROBLEM  lines 3, 5: the display file DAYGEM.CFG is DAYGEM.CFG itself: the run"}},
    {"a display file that is a screen",
     good_board_with("DAY2.BBS", "HOLIDAY\\", "HOLIDAY\\"),
     {},
     1,
     {"PROBLEM  lines 3, 5: the display file HOLIDAY\\DAY2.BBS is also a screen the run",
      "           HOLIDAY\\DAY2.BBS (line 8)"}},
    {"a display file that is a link",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("NODE2/W.BBS", "yesterday\r\n");
       remove(board, "DISP/WELCOME1.BBS");
       std::filesystem::create_symlink("../NODE2/W.BBS", board.path() + "/DISP/WELCOME1.BBS");
     },
     {},
     0,
     {"note     lines 3, 5: the display file DISP\\WELCOME1.BBS is a symbolic link to", "Ready: no problems."},
     {},
     true},
    {"a screen that is a FIFO is never opened",
     [](ScratchBoard& board) {
       make_good_board(board);
       make_fifo(board, "HOLIDAY/XMAS.BBS");
     },
     {},
     0,
     {"warning  1 holiday screen in HOLIDAY\\ (line 4) is a FIFO, not a regular file,"},
     {},
     true},
    {"a configuration that is a FIFO",
     [](ScratchBoard& board) { make_fifo(board, "DAYGEM.CFG"); },
     {},
     1,
     {"PROBLEM  DAYGEM.CFG is a FIFO, not a regular file: the run reads its",
      "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 75"},
     {},
     true},
    {"a screen directory without its separator: one cause, one problem",
     good_board_with("WELCOME1.BBS", "HOLIDAY", "DISP\\"),
     {},
     1,
     {"PROBLEM  line 4: the screen directory HOLIDAY does not end in \\: the run puts", "Not ready: 1 problem."}},
    {"a configuration line that never ends",
     [](ScratchBoard& board) {
       make_good_board(board);
       board.write("DAYGEM.CFG", "THE NIGHT OWL\r\n" + std::string((std::size_t{16} << 20) + 1, '\0'));
     },
     {},
     1,
     {"PROBLEM  line 2, the sysop's name, never ends: the run gathers it (dropping NUL",
      "  TRY CREATING A .CFG FILE.  THANKS. ERROR # 14"}},
    {"a day whose screen is the missing default",
     [](ScratchBoard& board) {
       good_board_with("WELCOME1.BBS", "HOLIDAY\\", "DISP\\", {})(board);
       remove(board, "HOLIDAY/DAYGEM.BBS");
     },
     {"--date", "03-02"},
     1,
     {"  HOLIDAY\\DAYGEM.BBS: missing: the run fails"}},
};

TEST(CheckProgram, Boards) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.posix_only && windows_build()) continue;
    if (c.frozen_time && !have_faketime()) continue;
    ScratchBoard board;
    c.make(board);
    auto before = board.snapshot();
    ProgramRun run = board.run_check(c.arguments, c.environment, c.frozen_time);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output;
    // A usage error, and only that, goes to standard error.
    EXPECT_EQ(run.errors.empty(), c.exit_status != 2) << run.errors;
    std::vector<std::string> lines = lines_of(run.exit_status == 2 ? run.errors : run.output);
    auto at = lines.begin();
    for (const std::string& expected : c.lines) {
      at = std::find(at, lines.end(), expected);
      EXPECT_NE(at, lines.end()) << "missing, or out of order: " << expected << "\nin:\n" << run.output;
      if (at == lines.end()) at = lines.begin();
    }
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(board.snapshot(), before) << "the check changed the board";
  }
}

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
};

/// Whether this daygem-check draws pages; a build without libansilove says not.
bool pages_built();

/// Each view's output, byte for byte, as tests/check_views/ keeps it.
/// DAYGEM_UPDATE_VIEWS=1 writes them afresh where a change is meant.
TEST(CheckProgram, ViewsKeepTheirExactOutput) {
  bool update = std::getenv("DAYGEM_UPDATE_VIEWS") != nullptr;
  for (const ViewCase& c : view_cases) {
    SCOPED_TRACE(c.file);
    if (c.posix_only && windows_build()) continue;
    if (c.frozen_time && !have_faketime()) continue;
    if (c.page && !pages_built()) continue;
    ScratchBoard board;
    c.make(board);
    ProgramRun run = board.run_check(c.arguments, {}, c.frozen_time);
    std::string got = c.page ? board.read(c.page).value_or("") : run.output;
    std::string file = std::string(DAYGEM_CHECK_VIEWS) + "/" + c.file;
    if (update) {
      std::ofstream(file, std::ios::binary) << got;
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::ostringstream kept;
    kept << in.rdbuf();
    std::vector<std::string> want = lines_of(kept.str()), have = lines_of(got);
    std::size_t at = 0;
    while (at < want.size() && at < have.size() && want[at] == have[at]) ++at;
    EXPECT_TRUE(got == kept.str()) << "first difference at line " << at + 1
                                   << ":\n  kept: " << (at < want.size() ? want[at] : "(end)")
                                   << "\n  got:  " << (at < have.size() ? have[at] : "(end)");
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
    std::size_t heading_end = run.output.find("\r\n");
    ASSERT_NE(heading_end, std::string::npos);
    EXPECT_EQ(run.output.substr(heading_end + 2), *installed);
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
    EXPECT_EQ(name.find(".daygem-page"), std::string::npos) << "left behind: " << name;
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
