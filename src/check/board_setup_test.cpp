#include "check/setup/board_setup.h"

#include <gtest/gtest.h>

#include "calendar/holiday_file.h"
#include "calendar/own_dates.h"
#include "check/check_run.h"
#include "check/setup/country_calendars.h"
#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

int run_redirected(MemoryPlatform& memory, const std::vector<std::string>& args) {
  MemoryConsole redirected({}, false);
  Platform platform{memory.files, memory.clock, memory.commands, redirected};
  return run_check(platform, args);
}

/// The commands that write a board, each swept below.
const std::vector<std::vector<std::string>> setup_commands = {
    {"--init"},
    {"--write-calendar"},
    {"--write-calendar", "SE"},
    {"--init", "--for", "synchronet"},
    {"--init", "--calendar", "GB"},
    {"--write-calendar", "GB"}};  // over the table's DAYGEM.HOL, which it replaces

/// A Synchronet board's screens, for --init --for synchronet to find.
void add_synchronet(MemoryPlatform& memory) {
  memory.files.directories = {"text/", "text/menu/"};
  memory.files.files["text/menu/logon.ans"] = "\x1b[0m\r\n\x1b[1;33mThe Owl\r\n";
  memory.files.files["text/menu/logon.asc"] = "\x01n\r\nThe Owl\r\n";
}

/// A platform with what `args` needs there before it runs.
MemoryPlatform board_for(const std::vector<std::string>& args) {
  MemoryPlatform memory;
  if (args.back() == "synchronet") add_synchronet(memory);
  if (args.front() == "--write-calendar" && args.back() == "GB")
    memory.files.files["DAYGEM.HOL"] = own_dates_file_text();
  return memory;
}

// Any operation failing, with any fault: each file is whole or not there,
// nothing stays open, and the status says whether the board is whole.
TEST(BoardSetup, FailureAtAnyOperationLeavesNoPart) {
  for (const std::vector<std::string>& args : setup_commands) {
    SCOPED_TRACE(args.back());
    MemoryPlatform whole = board_for(args);
    ASSERT_EQ(run_redirected(whole, args), 0);
    ASSERT_FALSE(whole.files.files.empty());
    int operations = whole.files.operations;
    ASSERT_GT(operations, 3);
    for (FileFault fault : {FileFault::disk_full, FileFault::access_refused}) {
      for (int failing = 1; failing <= operations; ++failing) {
        const std::string label = "operation " + std::to_string(failing) + " failing";
        MemoryPlatform memory = board_for(args);
        const auto before = memory.files.files;
        memory.files.fail_at = MemoryFileSystem::FailAt{failing, fault};
        int status = run_redirected(memory, args);
        for (const auto& [name, bytes] : memory.files.files)
          if (!before.count(name) || bytes != before.at(name)) {
            EXPECT_EQ(bytes, whole.files.files[name]) << label << name;
          }
        EXPECT_EQ(memory.files.open_handles(), 0) << label;
        if (status == 0) {
          EXPECT_EQ(memory.files.files, whole.files.files) << label;
        } else {
          EXPECT_EQ(status, 1) << label;
        }
        // The advice a failed --init gives works: a second try finishes
        // the board, keeping what the first made.
        memory.files.fail_at.reset();
        if (args.front() == "--init" && status != 0) {
          EXPECT_EQ(run_redirected(memory, args), 0) << label;
          EXPECT_EQ(memory.files.files, whole.files.files) << label;
        }
      }
    }
  }
}

/// A board the killed run left, as the next run finds it: no handle open.
MemoryPlatform after_kill(const MemoryPlatform& killed) {
  MemoryPlatform next;
  next.files.files = killed.files.files;
  next.files.directories = killed.files.directories;
  return next;
}

// A kill at any operation leaves no file in part, and a second try makes
// the board whole, leftovers gone; whatever it found of the first is said.
TEST(BoardSetup, KillAtAnyOperationThenASecondTryMakesItWhole) {
  for (const std::vector<std::string>& args : setup_commands) {
    SCOPED_TRACE(args.back());
    MemoryPlatform whole = board_for(args);
    ASSERT_EQ(run_redirected(whole, args), 0);
    int points = 0;
    for (int kill = 1;; ++kill) {
      const std::string label = "killed at operation " + std::to_string(kill);
      MemoryPlatform memory = board_for(args);
      const auto before = memory.files.files;
      memory.files.kill_at = kill;
      try {
        run_redirected(memory, args);
        break;
      } catch (const MemoryFileSystem::Killed&) {
        ++points;
      }
      for (const auto& [name, bytes] : memory.files.files) {
        if (whole.files.files.count(name) && (!before.count(name) || bytes != before.at(name))) {
          EXPECT_EQ(bytes, whole.files.files[name]) << label << ": " << name;
        }
      }
      MemoryPlatform next = after_kill(memory);
      EXPECT_EQ(run_redirected(next, args), 0) << label;
      EXPECT_EQ(next.files.files, whole.files.files) << label;
    }
    EXPECT_EQ(points, whole.files.operations);
    if (args.size() == 1 && args.front() == "--init") {
      EXPECT_EQ(run_redirected(whole, {}), 0) << "the board --init makes is ready";
    }
  }
}

// What an older run's kill or a crash leaves, an empty file or the first
// part of the one it writes, is written whole, and said; a file of the
// board's own, however short, is kept.
TEST(BoardSetup, AFileCutShortIsTakenAsNotThere) {
  // One table of files as found, each run through the same checks.
  MemoryPlatform whole;
  ASSERT_EQ(run_redirected(whole, {"--init"}), 0);
  const std::string calendar = whole.files.files.at("DAYGEM.HOL");
  const std::string config = whole.files.files.at("DAYGEM.CFG");
  const std::size_t mid_line = calendar.find("\r\n", 700) - 3;
  // What deleting the last lines in an editor leaves.
  const std::string last_lines_deleted = calendar.substr(0, calendar.rfind("\r\n", calendar.size() - 3) + 2);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string file;
    std::string bytes;
    bool rewritten;
    std::string said;
  } cases[] = {
      {"an empty screen", {"--init"}, "HOLIDAY/DAYGEM.BBS", "", true, "HOLIDAY/DAYGEM.BBS was empty"},
      {"an empty calendar", {"--init"}, "DAYGEM.HOL", "", true, "DAYGEM.HOL was empty"},
      {"a calendar cut mid-line",
       {"--init"},
       "DAYGEM.HOL",
       calendar.substr(0, mid_line),
       true,
       "DAYGEM.HOL was cut short, " + std::to_string(mid_line) + " of its " + std::to_string(calendar.size()) +
           " bytes"},
      {"an empty configuration", {"--init"}, "DAYGEM.CFG", "", true, "DAYGEM.CFG was empty"},
      {"a configuration cut short", {"--init"}, "DAYGEM.CFG", config.substr(0, 20), true, "DAYGEM.CFG was cut short"},
      {"a configuration of the board's own the run can't read",
       {"--init"},
       "DAYGEM.CFG",
       config.substr(0, 17),
       false,
       "(ERROR # 62)"},
      {"an empty calendar, written again", {"--write-calendar", "SE"}, "DAYGEM.HOL", "", true, "DAYGEM.HOL was empty"},
      {"a calendar of the board's own", {"--init"}, "DAYGEM.HOL", "XMAS 12-24 XMAS.BBS\r\n", false, "kept DAYGEM.HOL"},
      {"its last lines deleted", {"--write-calendar"}, "DAYGEM.HOL", last_lines_deleted, false, "DAYGEM.HOL is here"},
      {"its last lines and line end deleted",
       {"--init"},
       "DAYGEM.HOL",
       last_lines_deleted.substr(0, last_lines_deleted.size() - 2),
       false,
       "kept DAYGEM.HOL"},
      {"a calendar of its own without its last line end",
       {"--write-calendar"},
       "DAYGEM.HOL",
       "XMAS 12-24 XMAS.BBS",
       false,
       "DAYGEM.HOL is here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    if (c.file.starts_with("HOLIDAY/")) memory.files.directories.push_back("HOLIDAY/");
    memory.files.files[c.file] = c.bytes;
    MemoryConsole console({}, false);
    Platform platform{memory.files, memory.clock, memory.commands, console};
    int status = run_check(platform, c.args);
    EXPECT_NE(console.stdout_bytes.find(c.said), std::string::npos) << console.stdout_bytes;
    if (c.rewritten) {
      EXPECT_EQ(status, 0) << console.stdout_bytes;
      MemoryPlatform fresh;
      ASSERT_EQ(run_redirected(fresh, c.args), 0);
      EXPECT_EQ(memory.files.files, fresh.files.files);
    } else {
      EXPECT_EQ(memory.files.files[c.file], c.bytes);
    }
  }
}

// --for: the display file is the board software's welcome screen, whose
// bytes, and its forms', the screens' directory keeps as the default; the
// board's own files stay as they are, and a board without the package's
// layout is a usage error that makes nothing.
TEST(BoardSetup, ForAPackageKeepsItsScreenAndForms) {
  MemoryPlatform memory;
  add_synchronet(memory);
  const auto own = memory.files.files;
  ASSERT_EQ(run_redirected(memory, {"--init", "--for", "synchronet", "--board", "OWL", "--sysop", "JANE"}), 0);
  EXPECT_EQ(memory.files.files["DAYGEM.CFG"],
            "OWL\r\nJANE\r\nlogon.ans\r\nHOLIDAY/\r\ntext/menu/\r\n1\r\nDAYGEM.BBS\r\n");
  EXPECT_EQ(memory.files.files["HOLIDAY/DAYGEM.BBS"], own.at("text/menu/logon.ans"));
  EXPECT_EQ(memory.files.files["HOLIDAY/DAYGEM.ASC"], own.at("text/menu/logon.asc"));
  EXPECT_EQ(memory.files.files.count("HOLIDAY/DAYGEM.MSG"), 0u) << "a form the board lacks is not made";
  for (const auto& [name, bytes] : own) EXPECT_EQ(memory.files.files[name], bytes) << name;
  EXPECT_EQ(run_redirected(memory, {"--also", "asc"}), 0) << "the board --init makes is ready";

  // No screen of the board's own: one in its colour codes, line 1 short.
  MemoryPlatform bare;
  bare.files.directories = {"GEN/"};
  ASSERT_EQ(run_redirected(bare, {"--init", "--for", "pcboard"}), 0);
  EXPECT_TRUE(bare.files.files["HOLIDAY/DAYGEM.BBS"].starts_with("@X07@CLS@\r\n"))
      << bare.files.files["HOLIDAY/DAYGEM.BBS"];
  EXPECT_NE(bare.files.files["DAYGEM.CFG"].find("\r\nWELCOME\r\nHOLIDAY/\r\nGEN/\r\n"), std::string::npos);

  MemoryPlatform elsewhere;
  EXPECT_EQ(run_redirected(elsewhere, {"--init", "--for", "mystic"}), 2);
  EXPECT_TRUE(elsewhere.files.files.empty());

  // With drive letters: the system's separator, and DAYGEM.BAT's lines with the forms.
  MemoryPlatform windows;
  windows.files.drive_letters = true;
  windows.files.directories = {"GFILES\\"};
  windows.files.files["GFILES\\WELCOME.MSG"] = "|07\r\nThe Owl\r\n";
  MemoryConsole console({}, false);
  Platform platform{windows.files, windows.clock, windows.commands, console};
  ASSERT_EQ(run_check(platform, {"--init", "--for", "wwiv"}), 0) << console.stdout_bytes;
  EXPECT_NE(windows.files.files["DAYGEM.CFG"].find("\r\nwelcome.ans\r\nHOLIDAY\\\r\ngfiles\\\r\n"), std::string::npos)
      << windows.files.files["DAYGEM.CFG"];
  EXPECT_NE(console.stdout_bytes.find("  daygem.exe --also msg >> DAYGEM.LOG 2>&1"), std::string::npos)
      << console.stdout_bytes;
}

/// The output with each paragraph on one line: a wrapped line goes on at
/// the margin, or under a finding's words; a listed line starts "  ".
std::string unwrapped(const std::string& text) {
  std::string joined;
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::size_t next = at + 1;
    if (text[at] == '\n' && text.compare(next, 9, std::string(9, ' ')) == 0) next += 9;
    if (text[at] == '\n' && next < text.size() && text[next] != ' ' && text[next] != '\n') {
      joined += ' ';
      at = next - 1;
    } else {
      joined += text[at];
    }
  }
  return joined;
}

// A DAYGEM.HOL byte for byte as DayGem writes one, the table's or a
// country's, gives way to the calendar asked for and is kept as
// DAYGEM.HOL.OLD; one changed in the least is kept, with the lines to add
// and to remove; --init names what it keeps as what it is.
TEST(BoardSetup, ACalendarDayGemWroteIsReplacedAndAnEditedOneKept) {
  // One table of calendars as found, each run through the same checks.
  const std::string table = own_dates_file_text();
  const std::string gb(find_country_calendar("GB")->text);
  const std::string se(find_country_calendar("SE")->text);
  const std::string edited_gb = gb + "KING  3 MON JAN\r\n";
  std::string edited_table = table;
  edited_table.erase(edited_table.find("KING "), 1);  // "ING ...": a code of the board's own
  using Files = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Files there;
    int status;
    Files after;                    // the files after it; `there` where empty
    std::vector<std::string> said;  // in the output, in this order
  } cases[] = {
      {"the table's, for a country's",
       {"--write-calendar", "GB"},
       {{"DAYGEM.HOL", table}},
       0,
       {{"DAYGEM.HOL", gb}, {"DAYGEM.HOL.OLD", table}},
       {"Wrote DAYGEM.HOL: the calendar of the United Kingdom, in place"}},
      {"a country's, for the table's",
       {"--write-calendar"},
       {{"DAYGEM.HOL", gb}},
       0,
       {{"DAYGEM.HOL", table}, {"DAYGEM.HOL.OLD", gb}},
       {"now DAYGEM.HOL.OLD"}},
      {"an older .OLD DayGem wrote gives way",
       {"--write-calendar", "SE"},
       {{"DAYGEM.HOL", gb}, {"DAYGEM.HOL.OLD", table}},
       0,
       {{"DAYGEM.HOL", se}, {"DAYGEM.HOL.OLD", gb}},
       {}},
      {"the very calendar asked for", {"--write-calendar", "GB"}, {{"DAYGEM.HOL", gb}}, 0, {}, {"nothing to add"}},
      {"an .OLD of the board's own",
       {"--write-calendar", "GB"},
       {{"DAYGEM.HOL", table}, {"DAYGEM.HOL.OLD", "XMAS 12-24\r\n"}},
       1,
       {},
       {"Move DAYGEM.HOL.OLD aside"}},
      {"a line added",
       {"--write-calendar", "GB"},
       {{"DAYGEM.HOL", edited_gb}},
       1,
       {},
       {"not as DayGem wrote it", "Its line below dates a holiday the calendar of the United Kingdom lacks",
        "  line 54: KING  3 MON JAN"}},
      {"the table's, edited",
       {"--write-calendar", "GB"},
       {{"DAYGEM.HOL", edited_table}},
       1,
       {},
       {"It lacks 31 lines of the calendar of the United Kingdom, among", "  TABLE OFF", "  SPRB  LAST MON MAY ",
        "Its lines below date holidays", "ING  3 MON JAN", "MEMO  LAST MON MAY"}},
      {"--init keeps a country's",
       {"--init"},
       {{"DAYGEM.HOL", se}},
       0,
       {},
       {"kept DAYGEM.HOL, the calendar of Sweden as DayGem wrote it, which"}},
      {"--init --calendar keeps the table's",
       {"--init", "--calendar", "GB"},
       {{"DAYGEM.HOL", table}},
       0,
       {},
       {"kept DAYGEM.HOL, the lines for the table's 20 moving holidays as DayGem wrote them (daygem-check "
        "--write-calendar GB puts the calendar of the United Kingdom in its place)"}},
      {"--init keeps the board's own",
       {"--init"},
       {{"DAYGEM.HOL", edited_gb}},
       0,
       {},
       {"kept DAYGEM.HOL, the board's own calendar, which"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    for (const auto& [name, bytes] : c.there) memory.files.files[name] = bytes;
    MemoryConsole console({}, false);
    Platform platform{memory.files, memory.clock, memory.commands, console};
    EXPECT_EQ(run_check(platform, c.args), c.status) << console.stdout_bytes;
    const std::string said = unwrapped(console.stdout_bytes);
    Files calendars;
    for (const auto& [name, bytes] : memory.files.files)
      if (name.starts_with("DAYGEM.HOL")) calendars[name] = bytes;
    EXPECT_TRUE(calendars == (c.after.empty() ? c.there : c.after)) << console.stdout_bytes;
    std::size_t at = 0;
    for (const std::string& words : c.said) {
      at = said.find(words, at);
      ASSERT_NE(at, std::string::npos) << words << "\nin:\n" << console.stdout_bytes;
    }
  }
}

// --init --calendar: DAYGEM.HOL is the country's, on a board of DayGem's own and with --for.
TEST(BoardSetup, InitWithACountrysCalendar) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--init", "--calendar", "gb"},
                                               {"--init", "--for", "synchronet", "--calendar", "GB"}}) {
    SCOPED_TRACE(args.size());
    MemoryPlatform memory = board_for(args);
    if (args.size() > 3) add_synchronet(memory);
    ASSERT_EQ(run_redirected(memory, args), 0);
    EXPECT_EQ(memory.files.files["DAYGEM.HOL"], find_country_calendar("GB")->text);
    EXPECT_TRUE(memory.files.files.count("DAYGEM.CFG"));
    EXPECT_EQ(run_redirected(memory,
                             args.size() > 3 ? std::vector<std::string>{"--also", "asc"} : std::vector<std::string>{}),
              0)
        << "the board is ready";
  }
}
// Each calendar written names its country, which tells the page the first day of its weeks.
TEST(CountryCalendar, ItsFirstLineTellsTheDayItsWeeksOpenOn) {
  std::size_t from_sunday = 0;
  for (const CountryCalendar& calendar : country_calendars()) {
    SCOPED_TRACE(calendar.code);
    std::string country = read_holiday_text(calendar.text).country;
    EXPECT_EQ(country, calendar.country);
    std::optional<std::chrono::weekday> first = country_first_weekday(country);
    ASSERT_TRUE(first);
    bool sunday = std::string_view("BR CA CO HK ID IL IN JP KE KR MX PH SA SG TH TW US ZA").find(calendar.code) !=
                  std::string_view::npos;
    bool saturday = calendar.code == "EG" || calendar.code == "IR";
    EXPECT_EQ(*first, sunday ? std::chrono::Sunday : saturday ? std::chrono::Saturday : std::chrono::Monday);
    from_sunday += sunday;
  }
  EXPECT_EQ(from_sunday, 18u);
  EXPECT_FALSE(country_first_weekday("Atlantis"));
  EXPECT_FALSE(country_first_weekday(""));
}

// A calendar is written as it is built in: each of its lines ends in CR LF,
// as on the boards' DOS, and every line reads.
TEST(CountryCalendar, EachLineEndsInCrLfAndReads) {
  for (const CountryCalendar& calendar : country_calendars()) {
    SCOPED_TRACE(calendar.code);
    ASSERT_TRUE(calendar.text.ends_with("\r\n"));
    for (std::size_t at = calendar.text.find('\n'); at != std::string_view::npos; at = calendar.text.find('\n', at + 1))
      ASSERT_EQ(calendar.text[at - 1], '\r') << "the line ending at byte " << at;
    EXPECT_TRUE(read_holiday_text(calendar.text).errors.empty());
  }
}

}  // namespace
}  // namespace daygem
