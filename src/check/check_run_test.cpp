#include "check/check_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>

#include "check/views/page_writer.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

// One table: what each line of options asks for, and whether it is understood.
TEST(CheckRun, Options) {
  using Mode = CheckOptions::Mode;
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    bool understood;
  } cases[] = {
      {{}, Mode::check, true},
      {{"--plan", "1993"}, Mode::plan, true},
      {{"--date", "02-29"}, Mode::day, true},
      {{"--help", "--bogus"}, Mode::help, true},
      {{"--plan", "93"}, Mode::check, false},
      {{"--plan", "0000"}, Mode::check, false},
      {{"--plan"}, Mode::check, false},
      {{"--date", "2-29"}, Mode::check, false},
      {{"--date", "13-01"}, Mode::check, false},
      {{"--date", "04-31"}, Mode::check, false},
      {{"--date", "2028-02-29"}, Mode::day, true},
      {{"--date", "2027-02-29"}, Mode::check, false},
      {{"--date", "0000-01-01"}, Mode::check, false},
      {{"--date", "2027/01/01"}, Mode::check, false},
      {{"--date", "02-29-2028"}, Mode::day, true},
      {{"--show", "12-25-2027"}, Mode::show, true},
      {{"--date", "02-29-2027"}, Mode::check, false},
      {{"--date", "12-2x-2027"}, Mode::check, false},
      {{"--date", "12-25-27"}, Mode::check, false},
      {{"--date", "12-252027"}, Mode::check, false},
      {{"--plan", "1993", "--date", "01-01"}, Mode::plan, false},
      {{"DAYGEM.CFG"}, Mode::check, false},
      {{"/?"}, Mode::help, true},
      {{"--version"}, Mode::version, true},
      {{"--config", "NODE2.CFG", "--date", "12-25"}, Mode::day, true},
      {{"--config"}, Mode::check, false},
      {{"--config", "A.CFG", "--config", "B.CFG"}, Mode::check, false},
      {{"--show", "12-25"}, Mode::show, true},
      {{"--show", "12-32"}, Mode::check, false},
      {{"--show", "12-25", "--date", "12-25"}, Mode::show, false},
      {{"--plan", "1993", "--html", "page"}, Mode::plan, true},
      {{"--html", "page", "--plan", "1993"}, Mode::plan, true},
      {{"--html", "page"}, Mode::check, false},
      {{"--date", "12-25", "--html", "page"}, Mode::day, false},
      {{"--plan", "1993", "--html", ""}, Mode::plan, false},
      {{"--plan", "1993", "--html"}, Mode::plan, false},
      {{"--write-calendar"}, Mode::write_calendar, true},
      {{"--write-calendar", "nz"}, Mode::write_calendar, true},
      {{"--write-calendar", "XX"}, Mode::write_calendar, false},
      {{"--write-calendar", "SE", "US"}, Mode::write_calendar, false},
      {{"--write-calendar", "--init"}, Mode::write_calendar, false},
      {{"--sysop", "Q", "--init", "--board", "OWL"}, Mode::init, true},
      {{"--init", "--write-calendar"}, Mode::init, false},
      {{"--init", "--plan", "1993"}, Mode::init, false},
      {{"--init", "--board", "OWL", "--board", "OWL"}, Mode::init, false},
      {{"--init", "--board", std::string(81, 'O')}, Mode::init, false},
      {{"--init", "--board", "OWL\x1b[2J"}, Mode::init, false},
      {{"--init", "--config", "NODE2.CFG"}, Mode::init, false},
      {{"--write-calendar", "--quiet"}, Mode::write_calendar, false},
      {{"--sysop", "Q"}, Mode::check, false},
      {{"--init", "--for", "WWIV"}, Mode::init, true},
      {{"--for", "wwiv"}, Mode::check, false},
      {{"--init", "--calendar", "gb", "--for", "wwiv"}, Mode::init, true},
      {{"--write-calendar", "GB", "--calendar", "GB"}, Mode::write_calendar, false},
      {{"--codes", "Mystic"}, Mode::check, true},
      {{"--show", "12-25", "--codes", "synchronet"}, Mode::show, true},
      {{"--plan", "1993", "--html", "P", "--codes", "ansi"}, Mode::plan, true},
      {{"--date", "today"}, Mode::day, true},
      {{"--show", "ToMoRRoW"}, Mode::show, true},
      {{"--date", "tomorrow", "--show", "today"}, Mode::day, false},
      {{"--date", "todays"}, Mode::check, false},
      {{"--plan", "today"}, Mode::check, false},
  };
  for (const Case& c : cases) {
    std::string args;
    for (const std::string& arg : c.args) args += arg + " ";
    CheckOptions options = parse_options(c.args);
    EXPECT_EQ(options.error.empty(), c.understood) << args << options.error;
    if (c.understood) {
      EXPECT_EQ(options.mode, c.mode) << args;
    }
  }
}

// The calendar starts at 1000: a year before it is refused alike by every option.
TEST(CheckRun, OptionsRefuseAYearBefore1000) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } years[] = {
      {{"--plan", "0999"}, "--plan takes a year from 1000 to 9999, not 0999"},
      {{"--date", "0999-04-19"}, "--date takes a year from 1000 to 9999, not 0999"},
      {{"--show", "0001-12-25"}, "--show takes a year from 1000 to 9999, not 0001"},
      {{"--date", "04-19-0999"}, "--date takes a year from 1000 to 9999, not 0999"},
      {{"--plan", "999"}, "--plan takes a year of four digits, such as 1993, not 999"},
  };
  for (const auto& y : years) EXPECT_EQ(parse_options(y.args).error, y.error) << y.args[0];
}

// Each refusal's words, as the usage error prints them: one table.
TEST(CheckRun, OptionRefusalsSayWhy) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } refusals[] = {
      {{"--bogus", "--help"}, "unknown argument --bogus"},
      {{"--plan", "1993", "--init"}, "give only one of --plan, --date, --show, --write-calendar and --init"},
      {{"--init", "--board"}, "--board needs a value"},
      {{"--init", "--sysop", "A", "--sysop", "B"}, "give --sysop only once"},
      {{"--init", "--board", ""}, "--board takes a name of 1 to 80 characters without control characters, not (empty)"},
      {{"--also"}, "--also needs an extension of 1 to 3 letters or digits"},
      {{"--also", "TXT", "--also", "txt"}, "--also TXT is given twice"},
      {{"--plan", "1993", "--html"}, "--html needs a value"},
      {{"--plan", "1993", "--html", "a", "--html", "b"}, "give --html only once"},
      {{"--plan", "1993", "--html", ""}, "--html needs a directory"},
      {{"--config"}, "--config needs a value"},
      {{"--config", ""}, "--config needs the name of a file"},
      {{"--config", "A", "--config", "B"}, "give --config only once"},
      {{"--init", "--plan"}, "--plan needs a value"},
      {{"--plan", "1993", "--date", "12-25"}, "give only one of --plan, --date and --show"},
      {{"--date", "12-32"},
       "--date takes today, tomorrow or a date as MM-DD (this year's), MM-DD-YYYY or YYYY-MM-DD, such as 12-25, not "
       "12-32"},
      {{"--show", "yesterday"},
       "--show takes today, tomorrow or a date as MM-DD (this year's), MM-DD-YYYY or YYYY-MM-DD, such as 12-25, not "
       "yesterday"},
      {{"--date", "12-25", "--html", "x"}, "--html goes with --plan YEAR"},
      {{"--init", "--config", "A"}, "--init works in the current directory and takes no --config or --quiet"},
      {{"--write-calendar", "--quiet"},
       "--write-calendar works in the current directory and takes no --config or --quiet"},
      {{"--write-calendar", "--init"},
       "give only one of --write-calendar and --init; --init --calendar XX makes the board with the calendar of "
       "country XX"},
      {{"--init", "--write-calendar", "GB"},
       "give only one of --write-calendar and --init; --init --calendar XX makes the board with the calendar of "
       "country XX"},
      {{"--calendar", "SE"}, "--calendar goes with --init; --write-calendar XX writes a country's calendar alone"},
      {{"--init", "--calendar", "SE", "--calendar", "SE"}, "give --calendar only once"},
      {{"--init", "--calendar"}, "--calendar needs a value"},
      {{"--sysop", "Q"}, "--board and --sysop go with --init"},
      {{"--init", "--also", "TXT"}, "--also goes with the board's check, --plan and --date"},
      {{"--show", "12-25", "--also", "TXT"}, "--also goes with the board's check, --plan and --date"},
      {{"--date", "12-25", "--quiet"}, "--quiet goes with the board's check, not with --plan, --date or --show"},
      {{"--write-calendar", "SE", "US"}, "unknown argument US"},
      {{"--for", "mystic"}, "--for goes with --init"},
      {{"--init", "--for", "wwiv", "--for", "wwiv"}, "give --for only once"},
      {{"--init", "--for", "renegade"},
       "--for knows no board software renegade; it knows synchronet mystic enigma wwiv wildcat pcboard"},
      {{"--codes", "renegade"},
       "--codes knows no codes renegade; it knows ansi, synchronet, pipe, mystic, wwiv, pcboard and wildcat"},
      {{"--codes", "ansi", "--codes", "ansi"}, "give --codes only once"},
      {{"--codes"}, "--codes needs a value"},
      {{"--date", "12-25", "--codes", "wwiv"},
       "--codes goes with the board's check, --show and --plan YEAR --html DIR"},
      {{"--plan", "1993", "--codes", "wwiv"}, "--codes goes with the board's check, --show and --plan YEAR --html DIR"},
      {{"--init", "--codes", "wwiv"}, "--codes goes with the board's check, --show and --plan YEAR --html DIR"},
  };
  for (const auto& r : refusals) EXPECT_EQ(parse_options(r.args).error, r.error) << r.args[0];
  EXPECT_TRUE(parse_options({"--write-calendar", ""}).error.starts_with("--write-calendar knows no country (empty);"));
  EXPECT_TRUE(
      parse_options({"--init", "--calendar", "XX"}).error.starts_with("--calendar knows no country XX; it knows AE"));
}

TEST(CheckRun, OptionsGiveTheirValues) {
  EXPECT_EQ(parse_options({"--init", "--calendar", "gb"}).country, "gb");
  EXPECT_EQ(parse_options({"--init", "--help"}).mode, CheckOptions::Mode::help);
  EXPECT_EQ(parse_options({"--plan", "1000"}).year, 1000);
  EXPECT_EQ(parse_options({"--date", "1000-03-01"}).date_year, 1000);
  EXPECT_EQ(parse_options({"--plan", "1993"}).year, 1993);
  EXPECT_EQ(parse_options({"--date", "12-25"}).month_day, "12-25");
  EXPECT_EQ(parse_options({}).config_name, "DAYGEM.CFG");
  EXPECT_EQ(parse_options({"--date", "12-25", "--config", "N2.CFG"}).config_name, "N2.CFG");
  // A stray word after a day is no second --plan or --date.
  EXPECT_EQ(parse_options({"--date", "12-25", "extra"}).error, "unknown argument extra");
  EXPECT_EQ(parse_options({"--show", "12-25"}).month_day, "12-25");
  EXPECT_EQ(parse_options({"--plan", "1993", "--html", "page"}).html_dir, "page");
  EXPECT_EQ(parse_options({"--codes", "MYSTIC"}).codes, CodeFamily::pipe);
  EXPECT_EQ(parse_options({}).codes, std::nullopt);
  EXPECT_EQ(parse_options({"--date", "12-25"}).date_year, 0);
  // The form the check itself prints a date in.
  CheckOptions printed = parse_options({"--date", "03-28-2027"});
  EXPECT_EQ(printed.date_year, 2027);
  EXPECT_EQ(printed.month_day, "03-28");
  EXPECT_EQ(parse_options({"--date", "2027-12-25"}).month_day, "12-25");
  EXPECT_EQ(parse_options({"--date", "2027-12-25"}).date_year, 2027);
  EXPECT_EQ(parse_options({"--date", "TODAY"}).from_today, 0);
  EXPECT_EQ(parse_options({"--show", "tomorrow"}).from_today, 1);
  EXPECT_EQ(parse_options({"--date", "12-25"}).from_today, std::nullopt);
}

// The clock's day, and the next: over the year's end, and on a leap day.
TEST(CheckRun, TodayAndTomorrowByTheClock) {
  const struct {
    const char* clock;
    const char* word;
    const char* dated;
  } cases[] = {
      {"12-31-2026", "tomorrow", "Fri 01-01-2027"},
      {"02-28-2028", "Tomorrow", "Tue 02-29-2028"},
      {"02-29-2028", "today", "Tue 02-29-2028"},
      {"02-28-2027", "TOMORROW", "Mon 03-01-2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock + std::string(" ") + c.word);
    MemoryPlatform memory;
    MemoryConsole redirected({}, false);
    Platform platform{memory.files, memory.clock, memory.commands, redirected};
    check_test::make_board(memory.files);
    memory.clock.date = c.clock;
    EXPECT_EQ(run_check(platform, {"--date", c.word}), check_status::ready);
    EXPECT_NE(redirected.stdout_bytes.find(c.dated), std::string::npos) << redirected.stdout_bytes;
  }
}

// A usage error names the fault and where the whole text is, and no more.
TEST(CheckRun, AUsageErrorIsTwoLines) {
  MemoryPlatform memory;
  MemoryConsole redirected({}, false);
  Platform platform{memory.files, memory.clock, memory.commands, redirected};
  EXPECT_EQ(run_check(platform, {"--plan"}), check_status::usage);
  EXPECT_EQ(redirected.stderr_bytes, "daygem-check: --plan needs a value\ntry 'daygem-check --help'\n");
  EXPECT_EQ(redirected.stdout_bytes, "");
}

std::vector<std::string> lines_of(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CheckRun, ExitStatusAndPlainOutput) {
  struct Case {
    const char* name;
    bool board;
    std::vector<std::string> args;
    int status;
    std::size_t lines;  // of output; 0 when not counted
  } cases[] = {
      {"a good board", true, {}, check_status::ready, 0},
      {"no configuration", false, {}, check_status::problem, 0},
      {"the plan: a heading, a blank, the column names, 34 holidays, the other days; a blank, a heading and "
       "the 18 table dates that miss their day in 1993, 4 of them on two lines",
       true,
       {"--plan", "1993"},
       check_status::ready,
       62},
      {"a day", true, {"--date", "07-04"}, check_status::ready, 0},
      {"a usage error", true, {"--plan", "next"}, check_status::usage, 0},
      {"help", false, {"--help"}, check_status::ready, 0},
  };
  // The check's text ends its lines as the system does: LF, or CR LF on Windows.
  for (const Case& c : cases)
    for (std::string line_end : {"\n", "\r\n"}) {
      SCOPED_TRACE(c.name + (" with line end " + std::to_string(line_end.size())));
      MemoryPlatform memory;
      MemoryConsole redirected({}, false);
      redirected.system_line_end = line_end;
      Platform platform{memory.files, memory.clock, memory.commands, redirected};
      if (c.board) check_test::make_board(memory.files);
      const auto before = memory.files.files;
      EXPECT_EQ(run_check(platform, c.args), c.status) << redirected.stdout_bytes;
      std::vector<std::string> lines = lines_of(redirected.stdout_bytes + redirected.stderr_bytes);
      if (c.lines) {
        EXPECT_EQ(lines.size(), c.lines) << redirected.stdout_bytes;
      }
      for (const std::string& line : lines) {
        EXPECT_EQ(line.ends_with('\r'), line_end == "\r\n") << line;
        EXPECT_LE(line.size(), 81u) << line;  // 80 and the CR
      }
      EXPECT_EQ(redirected.stdout_bytes.find('\x1b'), std::string::npos);
      EXPECT_TRUE(memory.commands.started.empty());
      EXPECT_EQ(memory.files.files, before) << "no copy, no stamp";
    }
}

TEST(CheckRun, DaygemHolIsReadOnceForAllTheViewTells) {
  // The only read of the file fails; the day is then told as the table has it.
  MemoryPlatform memory;
  MemoryConsole redirected({}, false);
  Platform platform{memory.files, memory.clock, memory.commands, redirected};
  check_test::make_board(memory.files);
  memory.files.files["DAYGEM.HOL"] = "ANNI 06-01\r\n";
  memory.files.fail_next(MemoryFileSystem::Op::open_read, FileFault::access_refused, "DAYGEM.HOL");
  EXPECT_EQ(run_check(platform, {"--show", "2026-06-01"}), check_status::ready);
  EXPECT_TRUE(redirected.stdout_bytes.starts_with("SPRING1.BBS, drawn 50.0% of the day: line 7 of DAYGEM.CFG\n"))
      << redirected.stdout_bytes;
}

// The page's weeks open as the country of DAYGEM.HOL opens them, else as
// the locale does, else on Sunday; the clock's today is marked.
TEST(CheckRun, ThePagesWeeksAndToday) {
  if (!pages_in_this_build) GTEST_SKIP() << "a build without libansilove writes no page";
  struct Case {
    const char* first_line;
    std::optional<std::chrono::weekday> locale;
    const char* heading;
  } cases[] = {
      {"; DAYGEM.HOL: the holidays of the United States, read", std::chrono::Monday, "<tr><th>Su</th><th>Mo</th>"},
      {"; DAYGEM.HOL: the holidays of Norway, read", std::chrono::Sunday, "<tr><th>Mo</th><th>Tu</th>"},
      {"; the board's days", std::chrono::Saturday, "<tr><th>Sa</th><th>Su</th>"},
      {"; the board's days", std::nullopt, "<tr><th>Su</th><th>Mo</th>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    MemoryPlatform memory;
    MemoryConsole redirected({}, false);
    Platform platform{memory.files, memory.clock, memory.commands, redirected};
    check_test::make_board(memory.files);
    memory.files.files["DAYGEM.HOL"] = std::string(c.first_line) + "\r\nANNI 06-02\r\n";
    memory.clock.locale_first_weekday = c.locale;
    memory.clock.date = "06-01-2026";
    EXPECT_EQ(run_check(platform, {"--plan", "2026", "--html", "page"}), check_status::ready);
    std::string page;
    for (const auto& [name, bytes] : memory.files.files)
      if (name.ends_with("index.html")) page = bytes;
    std::size_t months = 0;
    for (std::size_t at = page.find(c.heading); at != std::string::npos; at = page.find(c.heading, at + 1)) ++months;
    EXPECT_EQ(months, 12u);
    EXPECT_NE(page.find("<td aria-current=\"date\">1</td>"), std::string::npos);
  }
}

TEST(CheckRun, OnTheConsoleTheReportFlowsInColourWithoutClearing) {
  MemoryPlatform memory;
  check_test::make_board(memory.files);
  memory.console.cells[19][5].ch = 'x';
  EXPECT_EQ(run_check(memory.platform, {}), check_status::ready);
  EXPECT_TRUE(memory.console.stdout_bytes.starts_with("DayGem board check")) << memory.console.stdout_bytes;
  EXPECT_EQ(memory.console.cells[19][5].ch, 'x') << "the screen is not cleared";
  EXPECT_EQ(memory.console.shown(1), "") << "nothing drawn into cells";
  const std::string& attributes = memory.console.text_attributes;
  EXPECT_NE(attributes.find_first_not_of(attributes.front()), std::string::npos) << "more than one colour";
  // On a light terminal as on a dark one: no PC background anywhere, the
  // words in the terminal's own colours and the labels coloured.
  const std::string& colours = memory.console.text_colours;
  EXPECT_EQ(colours.find('p'), std::string::npos);
  std::size_t label = memory.console.stdout_bytes.find("ok       ");
  ASSERT_NE(label, std::string::npos);
  EXPECT_EQ(colours[label], 'l');
  EXPECT_EQ(attributes[label], 0x02) << "green";
  EXPECT_EQ(colours[memory.console.stdout_bytes.find("DayGem board check")], 'o');
  EXPECT_EQ(colours[label + 9], 'o') << "the finding's words";
  EXPECT_TRUE(memory.console.restored);
}

}  // namespace
}  // namespace daygem
