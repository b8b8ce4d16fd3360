// daygem-check --write-calendar and --init, the real program, on scratch directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "check_program.h"
#include "support/command_output.h"

namespace daygem::testing {
namespace {

// The file --write-calendar writes reads cleanly and puts each holiday on
// its day; a DAYGEM.HOL that is there is never replaced.
TEST(CheckProgram, WriteCalendarGivesTheRealDates) {
  ScratchBoard board;
  make_good_board(board);
  ProgramRun write = board.run_check({"--write-calendar"});
  EXPECT_EQ(write.exit_status, 0) << write.output;
  std::optional<std::string> written = board.read("DAYGEM.HOL");
  ASSERT_TRUE(written);
  for (std::size_t at = written->find('\n'); at != std::string::npos; at = written->find('\n', at + 1))
    ASSERT_TRUE(at > 0 && (*written)[at - 1] == '\r') << "LF alone at byte " << at;
  ProgramRun check = board.run_check({});
  EXPECT_EQ(check.exit_status, 0) << check.output;
  EXPECT_TRUE(has_line_starting(check.output, "ok       DAYGEM.HOL: 20 holiday lines in force: 20 moved, 0 added, 0"))
      << check.output;
  EXPECT_FALSE(has_line_starting(check.output, "warning  DAYGEM.HOL line")) << check.output;
  EXPECT_EQ(check.output.find("of the table fall"), std::string::npos) << check.output;
  struct Day {
    const char* year;
    std::vector<std::string> rows;  // the beginnings of --plan's rows
  } days[] = {
      {"2027",
       {"Mon 01-18-2027  KING.BBS ", "Sun 03-28-2027  EAST.BBS ", "Mon 05-31-2027  MEMO.BBS ",
        "Mon 09-06-2027  LABO.BBS ", "Tue 11-02-2027  ELEC.BBS ", "Thu 11-25-2027  THAN.BBS "}},
      {"2030",
       {"Mon 01-21-2030  KING.BBS ", "Sun 04-21-2030  EAST.BBS ", "Mon 05-27-2030  MEMO.BBS ",
        "Mon 09-02-2030  LABO.BBS ", "Tue 11-05-2030  ELEC.BBS ", "Thu 11-28-2030  THAN.BBS "}},
      {"2041", {"Mon 01-21-2041  KING.BBS ", "Sun 04-21-2041  EAST.BBS ", "Mon 05-27-2041  MEMO.BBS "}},
  };
  for (const Day& day : days) {
    SCOPED_TRACE(day.year);
    ProgramRun plan = board.run_check({"--plan", day.year});
    EXPECT_EQ(plan.exit_status, 0) << plan.output;
    for (const std::string& row : day.rows) EXPECT_TRUE(has_line_starting(plan.output, row)) << row << plan.output;
    // Not on 1992's dates as well.
    EXPECT_FALSE(has_line_starting(plan.output, std::string("Wed 01-20-") + day.year)) << plan.output;
    EXPECT_EQ(plan.output.find(" 05-25-" + std::string(day.year) + "  MEMO.BBS"), std::string::npos) << plan.output;
  }
  // A second time there is nothing to add, and nothing changes.
  auto before = board.snapshot();
  EXPECT_EQ(board.run_check({"--write-calendar"}).exit_status, 0);
  EXPECT_EQ(board.snapshot(), before);

  // The board's own file, in any letter case, stays as it is; the lines it lacks are listed.
  ScratchBoard own;
  make_good_board(own);
  own.write("daygem.hol", readme_holiday_file);
  before = own.snapshot();
  ProgramRun lacking = own.run_check({"--write-calendar"});
  EXPECT_EQ(lacking.exit_status, 1) << lacking.output;
  EXPECT_EQ(own.snapshot(), before) << "the board's DAYGEM.HOL was changed";
  EXPECT_TRUE(has_line_starting(lacking.output, "  KING  3 MON JAN       ; Martin Luther King Day")) << lacking.output;
  EXPECT_TRUE(has_line_starting(lacking.output, "  MEMO  LAST MON MAY    ; Memorial Day")) << lacking.output;
  for (const char* moved : {"  EAST ", "  THAN ", "  LABO "})
    EXPECT_FALSE(has_line_starting(lacking.output, moved)) << moved << lacking.output;
}

std::string calendar_file(const std::string& code) {
  std::ifstream in(std::string(DAYGEM_CALENDARS) + "/" + code + ".HOL", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// --write-calendar XX writes the country's calendar whole, in any letter
// case of XX; where a DAYGEM.HOL is, it prints the lines that file lacks and
// changes nothing; a code it doesn't know is a usage error naming those it does.
TEST(CheckProgram, WriteCalendarOfACountry) {
  const std::string sweden = calendar_file("SE");
  ASSERT_TRUE(sweden.starts_with("; DAYGEM.HOL: the holidays of Sweden,"));
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> there;  // DAYGEM.HOL before
    int exit_status;
    std::optional<std::string> after;  // DAYGEM.HOL after
  } cases[] = {
      {"a country written", {"--write-calendar", "se"}, std::nullopt, 0, sweden},
      {"a file already there",
       {"--write-calendar", "SE"},
       "NEWY  01-01\r\nMIDE  FRI AFTER 06-18 MIDSUMMR.BBS\r\n",
       1,
       "NEWY  01-01\r\nMIDE  FRI AFTER 06-18 MIDSUMMR.BBS\r\n"},
      {"the country's own file there", {"--write-calendar", "SE"}, sweden, 0, sweden},
      {"an unknown code", {"--write-calendar", "XX"}, std::nullopt, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    if (c.there) board.write("DAYGEM.HOL", *c.there);
    ProgramRun run = board.run_check(c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output << run.errors;
    EXPECT_EQ(board.read("DAYGEM.HOL"), c.after);
    // A usage error, and only that, goes to standard error.
    EXPECT_EQ(run.errors.empty(), c.exit_status != 2) << run.errors;
    EXPECT_TRUE(keeps_output(case_file_name(std::string("write calendar ") + c.name),
                             c.exit_status == 2 ? run.errors : run.output, board, own_user_name()));
  }
  // The file written is the board's calendar: the country's days, and not
  // the table's; where two fall on one day, the first row is the one shown.
  const struct {
    const char* country;
    const char* year;
    std::vector<std::string> shown;  // the first row of a day in --plan
  } plans[] = {
      {"SE", "2027", {"Fri 06-25-2027  MIDE.BBS ", "Sat 11-06-2027  ALLS.BBS ", "Mon 12-13-2027  LUCI.BBS "}},
      // The days off of New Year's Day and Christmas fall on the eves, whose screens show.
      {"US", "2021", {"Mon 07-05-2021  INDE.BBS ", "Fri 12-24-2021  XMEV.BBS ", "Fri 12-31-2021  NYEV.BBS "}},
      {"GB", "2022", {"Mon 01-03-2022  NEWY.BBS ", "Mon 12-26-2022  BOXD.BBS ", "Tue 12-27-2022  XMAS.BBS "}},
  };
  for (const auto& plan : plans) {
    SCOPED_TRACE(plan.country);
    ScratchBoard board;
    make_good_board(board);
    ASSERT_EQ(board.run_check({"--write-calendar", plan.country}).exit_status, 0);
    ProgramRun run = board.run_check({"--plan", plan.year});
    std::vector<std::string> lines = lines_of(run.output);
    for (const std::string& row : plan.shown) {
      auto first = std::find_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.starts_with(row.substr(0, 14)); });
      EXPECT_TRUE(first != lines.end() && first->starts_with(row)) << row << run.output;
    }
    EXPECT_EQ(run.output.find(" 01-20-" + std::string(plan.year) + "  KING.BBS"), std::string::npos)
        << "the table's KING";
  }
}

/// The oldest text of examples/calendars/CODE.HOL that git history holds
/// and today's file does not; none without git or such a text.
std::optional<std::string> former_calendar_file(const std::string& code) {
  auto output = [](const std::string& command) { return testing::command_output(command + " 2>/dev/null"); };
  const std::string git = "git -C '" + std::string(DAYGEM_CALENDARS) + "' ";
  std::optional<std::string> commits = output(git + "log --reverse --format=%H -- " + code + ".HOL");
  for (const std::string& commit : lines_of(commits.value_or(""))) {
    std::optional<std::string> text = output(git + "show " + commit + ":./" + code + ".HOL");
    if (text && *text != calendar_file(code)) return text;
  }
  return std::nullopt;
}

/// Printed text with its lines joined, each line's indent dropped, to find
/// a sentence wrapped anywhere.
std::string unwrapped(const std::string& text) {
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A Windows build ends its lines in CR LF.
    if (text[i] == '\r') continue;
    if (text[i] != '\n') {
      joined += text[i];
      continue;
    }
    joined += ' ';
    while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return joined;
}

// A DAYGEM.HOL an earlier release wrote, a country's calendar as it was
// then, is DayGem's own: --write-calendar puts today's calendar of any
// country in its place and keeps it as DAYGEM.HOL.OLD. Edited, it is the
// board's own, and kept; --init keeps either.
TEST(CheckProgram, WriteCalendarReplacesAFormerText) {
  const std::optional<std::string> former = former_calendar_file("SE");
  if (!former) GTEST_SKIP() << "no git history holding an earlier examples/calendars/SE.HOL";
  struct Case {
    const char* name;
    std::string there;
    const char* country;
    int exit_status;
    std::string after;  // DAYGEM.HOL after
    const char* said;
  } cases[] = {
      {"replaced by today's", *former, "SE", 0, calendar_file("SE"),
       "in place of the calendar of Sweden as an earlier DayGem wrote it, now DAYGEM.HOL.OLD"},
      {"replaced by another country's", *former, "no", 0, calendar_file("NO"),
       "in place of the calendar of Sweden as an earlier DayGem wrote it"},
      {"edited", *former + "KING  3 MON JAN\r\n", "SE", 1, *former + "KING  3 MON JAN\r\n",
       "not as DayGem wrote it, and daygem-check keeps it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    make_good_board(board);
    board.write("DAYGEM.HOL", c.there);
    ProgramRun run = board.run_check({"--write-calendar", c.country});
    EXPECT_EQ(run.exit_status, c.exit_status) << run.output << run.errors;
    EXPECT_EQ(board.read("DAYGEM.HOL"), c.after);
    EXPECT_EQ(board.read("DAYGEM.HOL.OLD"), c.exit_status == 0 ? std::optional(c.there) : std::nullopt);
    EXPECT_NE(unwrapped(run.output).find(c.said), std::string::npos) << run.output;
  }
  // --init keeps it, and names the command that puts today's in its place.
  ScratchBoard board;
  board.write("DAYGEM.HOL", *former);
  ProgramRun init = board.run_check({"--init", "--calendar", "SE"});
  EXPECT_EQ(init.exit_status, 0) << init.output;
  EXPECT_EQ(board.read("DAYGEM.HOL"), former);
  EXPECT_NE(unwrapped(init.output)
                .find("kept DAYGEM.HOL, the calendar of Sweden as an earlier DayGem wrote it (daygem-check "
                      "--write-calendar SE puts today's in its place)"),
            std::string::npos)
      << init.output;
}

/// What --init prints, with the separator Linux writes: Windows names the
/// directories it makes with its own.
std::string linux_separators(std::string printed) {
  if (windows_build()) std::replace(printed.begin(), printed.end(), '\\', '/');
  return printed;
}

// A country's board, either way: --init --calendar XX at once, or --init
// and then --write-calendar XX, which replaces the calendar --init wrote and
// keeps it as DAYGEM.HOL.OLD. A DAYGEM.HOL edited since is kept, and the
// lines to add and to remove are printed.
TEST(CheckProgram, ACountrysBoardEitherWay) {
  const std::string gb = calendar_file("GB");
  ScratchBoard at_once;
  ProgramRun init = at_once.run_check({"--init", "--calendar", "GB"});
  EXPECT_EQ(init.exit_status, 0) << init.output;
  EXPECT_TRUE(keeps_output(case_file_name("a country's board at once"), linux_separators(init.output), at_once,
                           own_user_name()));
  EXPECT_EQ(at_once.read("DAYGEM.HOL"), gb);
  EXPECT_TRUE(has_line_starting(at_once.run_check({}).output, "Ready: no problems"));

  ScratchBoard wwiv;
  wwiv.make_directory("gfiles");
  ProgramRun for_package = wwiv.run_check({"--init", "--for", "wwiv", "--calendar", "gb"});
  EXPECT_EQ(for_package.exit_status, 0) << for_package.output;
  EXPECT_EQ(wwiv.read("DAYGEM.HOL"), gb);

  ScratchBoard board;
  ASSERT_EQ(board.run_check({"--init"}).exit_status, 0);
  const std::optional<std::string> table = board.read("DAYGEM.HOL");
  ProgramRun write = board.run_check({"--write-calendar", "GB"});
  EXPECT_EQ(write.exit_status, 0) << write.output;
  EXPECT_EQ(board.read("DAYGEM.HOL"), gb);
  EXPECT_EQ(board.read("DAYGEM.HOL.OLD"), table);
  // The UK's days alone: Mother's Day in Lent, the spring bank holiday seen,
  // none of the table's US days.
  ProgramRun plan = board.run_check({"--plan", "2027"});
  EXPECT_EQ(plan.exit_status, 0) << plan.output;
  for (const char* row : {"Sun 03-07-2027  MOTH.BBS ", "Mon 05-31-2027  SPRB.BBS ", "Mon 08-30-2027  SUMB.BBS "})
    EXPECT_TRUE(has_line_starting(plan.output, row)) << row << plan.output;
  for (const char* gone : {"KING.BBS", "MEMO.BBS", "THAN.BBS", "05-09-2027  MOTH"})
    EXPECT_EQ(plan.output.find(gone), std::string::npos) << gone << plan.output;

  // Edited: a line deleted and one of the board's own added.
  std::string edited = gb;
  edited.erase(edited.find("SUMB"), edited.find("\r\n", edited.find("SUMB")) + 2 - edited.find("SUMB"));
  board.write("DAYGEM.HOL", edited + "KING  3 MON JAN\r\n");
  auto before = board.snapshot();
  ProgramRun kept = board.run_check({"--write-calendar", "GB"});
  EXPECT_EQ(kept.exit_status, 1) << kept.output;
  EXPECT_EQ(board.snapshot(), before);
  EXPECT_TRUE(
      keeps_output(case_file_name("a country's board edited"), linux_separators(kept.output), board, own_user_name()));
}

// Where the package's directory is missing, and so the way to its display
// file, --init --for is the usage error that names what it looked for.
TEST(CheckProgram, InitForAPackageElsewhereIsAUsageError) {
  ScratchBoard board;
  ProgramRun run = board.run_check({"--init", "--for", "wwiv"});
  EXPECT_EQ(run.exit_status, 2) << run.output << run.errors;
  EXPECT_TRUE(keeps_output(case_file_name("init for a package elsewhere"), linux_separators(run.errors), board,
                           own_user_name()));
  EXPECT_TRUE(board.snapshot().empty());
}

// --init makes a board the check calls ready and the run installs from;
// where a board is, it changes nothing.
TEST(CheckProgram, InitSetsUpABoard) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string names;  // DAYGEM.CFG's first two lines
    std::string greeting;
  } cases[] = {
      {"with its names",
       {"--init", "--board", "THE NIGHT OWL", "--sysop", "QUENLOR"},
       "THE NIGHT OWL\r\nQUENLOR\r\n",
       "Welcome to THE NIGHT OWL!"},
      {"with placeholders", {"--init"}, "MY BOARD\r\nSYSOP\r\n", "Welcome to MY BOARD!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBoard board;
    ProgramRun init = board.run_check(c.arguments);
    EXPECT_EQ(init.exit_status, 0) << init.output;
    EXPECT_TRUE(keeps_output(case_file_name(std::string("init ") + c.name), linux_separators(init.output), board,
                             own_user_name()));
    std::string config = board.read("DAYGEM.CFG").value_or("");
    EXPECT_TRUE(config.starts_with(c.names)) << config;
    EXPECT_TRUE(config.ends_with("\r\n1\r\nDAYGEM.BBS\r\n")) << config;
    EXPECT_TRUE(board.read("DAYGEM.HOL"));
    ProgramRun check = board.run_check({});
    EXPECT_EQ(check.exit_status, 0) << check.output;
    EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << check.output;
    ProgramRun run = board.run();
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::optional<std::string> shown = board.read("DISP/WELCOME1.BBS");
    ASSERT_TRUE(shown) << run.output;
    EXPECT_NE(shown->find("DayGem Ver1.2 Holiday Screen Swapper by Quenlor"), std::string::npos) << *shown;
    EXPECT_NE(shown->find(c.greeting), std::string::npos) << *shown;
  }

  // A calendar of the board's own is kept; the rest is made.
  ScratchBoard calendar;
  calendar.write("DAYGEM.HOL", readme_holiday_file);
  ProgramRun init = calendar.run_check({"--init"});
  EXPECT_EQ(init.exit_status, 0) << init.output;
  EXPECT_EQ(calendar.read("DAYGEM.HOL"), readme_holiday_file);
  EXPECT_TRUE(keeps_output("init-keeps-the-board-s-own-calendar.txt", linux_separators(init.output), calendar,
                           own_user_name()));
  EXPECT_TRUE(calendar.read("DAYGEM.CFG"));

  // A board already here, its configuration in any letter case: nothing is made or changed.
  ScratchBoard existing;
  existing.write("daygem.cfg", config("SCREENS\\", "", "0", {}));
  auto before = existing.snapshot();
  ProgramRun again = existing.run_check({"--init", "--board", "OWL"});
  EXPECT_EQ(again.exit_status, 1) << again.output;
  EXPECT_TRUE(
      keeps_output("init-on-a-board-already-here.txt", linux_separators(again.output), existing, own_user_name()));
  EXPECT_EQ(existing.snapshot(), before);
  for (const char* made : {"HOLIDAY", "DISP", "DAYGEM.HOL"})
    EXPECT_FALSE(std::filesystem::exists(existing.path() + "/" + made)) << made;
}

// A write --init can't make leaves DAYGEM.CFG unwritten, and the advice it
// prints works: mend what failed, run it again, and the board is whole.
TEST(CheckProgram, AfterAFailedInitItsAdviceWorks) {
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "a run as another user takes root";
  ScratchBoard board;
  board.make_directory("HOLIDAY");
  ::chmod(board.path().c_str(), 0777);
  ::chmod((board.path() + "/HOLIDAY").c_str(), 0755);  // root's: the other user can't write in it
  const std::vector<std::string> as_other = {"--reuid=4331", "--regid=4331", "--clear-groups", DAYGEM_CHECK_PROGRAM,
                                             "--init"};
  ProgramRun failed = board.run_program("setpriv", as_other);
  EXPECT_EQ(failed.exit_status, 1) << failed.output;
  EXPECT_TRUE(keeps_output("init-that-fails-and-its-advice.txt", failed.output, board, own_user_name()));
  EXPECT_FALSE(board.read("DAYGEM.CFG"));

  ::chmod((board.path() + "/HOLIDAY").c_str(), 0777);
  ProgramRun again = board.run_program("setpriv", as_other);
  EXPECT_EQ(again.exit_status, 0) << again.output;
  EXPECT_TRUE(keeps_output("init-again-after-its-advice.txt", again.output, board, own_user_name()));
  ProgramRun check = board.run_check({});
  EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << check.output;
  EXPECT_EQ(board.run().exit_status, 0);
  EXPECT_TRUE(board.read("DISP/WELCOME1.BBS"));
}

// The real program killed at each call of each system call that touches
// the board: no file is left in part, and the same command again makes it
// whole, leftovers gone; the check calls the board ready and the run
// installs from it.
TEST(CheckProgram, SetupKilledAnywhereIsFinishedByASecondTry) {
  if (windows_build()) GTEST_SKIP() << "strace signals the Linux program";
  ScratchBoard probe;
  if (probe.run_program("strace", {"-o", "/dev/null", "true"}).exit_status != 0)
    GTEST_SKIP() << "strace can't trace here";
  // A close changes nothing on the disk: a kill there leaves what a kill at the next call does.
  const char* calls[] = {"openat", "write", "fsync", "fdatasync", "rename", "mkdir", "flock", "unlink"};
  // GB over the board --init makes replaces its DAYGEM.HOL.
  const std::vector<std::string> none;
  const std::vector<std::string> init = {"--init"};
  for (const auto& [first, arguments] :
       {std::pair{none, init}, std::pair{none, std::vector<std::string>{"--write-calendar", "SE"}},
        std::pair{init, std::vector<std::string>{"--write-calendar", "GB"}}}) {
    SCOPED_TRACE(arguments.back());
    ScratchBoard reference;
    if (!first.empty()) {
      ASSERT_EQ(reference.run_check(first).exit_status, 0);
    }
    const std::map<std::string, std::string> before = reference.snapshot();
    ASSERT_EQ(reference.run_check(arguments).exit_status, 0);
    const std::map<std::string, std::string> whole = reference.snapshot();
    int points = 0;
    int left_in_part = 0;
    int not_mended = 0;
    for (const char* call : calls) {
      for (int when = 1;; ++when) {
        const std::string label = std::string(call) + " " + std::to_string(when);
        ScratchBoard board;
        if (!first.empty()) {
          ASSERT_EQ(board.run_check(first).exit_status, 0);
        }
        std::vector<std::string> traced = {"-o", "/dev/null", "-e",
                                           "inject=" + std::string(call) + ":signal=KILL:when=" + std::to_string(when),
                                           DAYGEM_CHECK_PROGRAM};
        traced.insert(traced.end(), arguments.begin(), arguments.end());
        int status = board.run_program("strace", traced).exit_status;
        if (status != 128 + SIGKILL) {
          EXPECT_EQ(status, 0) << label;
          break;
        }
        ++points;
        // Each file is whole or not there; DAYGEM.CFG only with the rest.
        std::map<std::string, std::string> left = board.snapshot();
        for (const auto& [name, bytes] : left)
          if (whole.count(name) && bytes != whole.at(name) && !(before.count(name) && bytes == before.at(name)))
            ++left_in_part;
        if (left.count("DAYGEM.CFG") && first.empty()) {
          EXPECT_EQ(left, whole) << label;
        }
        // A board killed once whole is a board --init refuses, and leaves as it is.
        const bool refused = arguments.front() == "--init" && left.count("DAYGEM.CFG");
        ProgramRun again = board.run_check(arguments);
        EXPECT_EQ(again.exit_status, refused ? 1 : 0) << label << "\n" << again.output;
        if (board.snapshot() != whole) {
          ++not_mended;
          ADD_FAILURE() << label << ": not mended\n" << again.output;
        }
        if (arguments.front() == "--init" && when == 1) {
          ProgramRun check = board.run_check({});
          EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << label << "\n" << check.output;
          EXPECT_EQ(board.run().exit_status, 0) << label;
        }
      }
    }
    EXPECT_EQ(left_in_part, 0);
    EXPECT_GT(points, 20);
    std::cout << arguments.front() << " " << (arguments.size() > 1 ? arguments.back() : "") << ": killed at " << points
              << " points, " << left_in_part << " files left in part, " << not_mended
              << " boards a second try left broken" << std::endl;
  }
}

}  // namespace
}  // namespace daygem::testing
