// The real program with the board's DAYGEM.HOL: dates moved, added and
// turned off, ranges of a screen a day, and each rule of the calendar language.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "program.h"

namespace daygem::testing {
namespace {

struct HolidayFileCase {
  const char* name;
  std::string file_name;  // DAYGEM.HOL in any case
  std::string lines;
  std::string frozen_time;
  std::string date_line;
  std::string installed;  // the screen name the run prints
};

/// Runs the sample board with `c`'s DAYGEM.HOL and `screens` in HOLIDAY/,
/// and expects `c.installed` copied and stamped.
void expect_holiday_file_case(const HolidayFileCase& c, std::initializer_list<const char*> screens) {
  SampleBoard sample;
  sample.board.write(c.file_name, c.lines);
  for (const char* screen : screens)
    sample.board.write(std::string("HOLIDAY/") + screen, std::string(screen) + " 2026\r\nthe screen\r\n");
  auto before = sample.board.snapshot();
  ProgramRun run = sample.board.run(c.frozen_time);
  EXPECT_EQ(run.exit_status, 0) << c.name;
  EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", c.date_line) + c.installed +
                                                     "\r\n" + copied + stamping))
      << c.name;
  std::string installed = *sample.board.read("HOLIDAY/" + c.installed);
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"),
            installed.substr(0, 9) + credit + installed.substr(installed.find('\r')))
      << c.name;
  expect_screens_unchanged(sample.board, before);
}

TEST(Program, TheBoardsHolidayFile) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file =
      "; the board's own dates\r\n"
      "EAST EASTER\r\n"
      "ANNI 06-01 anni1.bbs ANNI2.BBS ; our anniversary\r\n"
      "BDAY 07-11\r\n"
      "XMAS OFF\r\n"
      "THAN 4 THUR NOV\r\n";  // can't be read: the table's THAN stays
  const HolidayFileCase cases[] = {
      {"moved", "DAYGEM.HOL", file, "2026-04-05 12:00:00.00", "APRIL 05, 2026", "EAST.BBS"},
      {"the table's day is ordinary then", "DAYGEM.HOL", file, "2026-04-19 00:00:00.00", "APRIL 19, 2026",
       "SUMMER1.BBS"},
      {"added, its own screen", "daygem.hol", "bday 07-11\n", "2026-07-11 12:00:00.00", "JULY 11, 2026", "BDAY.BBS"},
      {"added, drawn: 1 of 2", "DayGem.Hol", file, "2026-06-01 01:00:00.50", "JUNE 01, 2026", "anni1.bbs"},
      {"added, drawn: 2 of 2", "DAYGEM.HOL", file, "2026-06-01 00:00:00.00", "JUNE 01, 2026", "ANNI2.BBS"},
      {"turned off", "DAYGEM.HOL", file, "1992-12-25 01:00:00.50", "DECEMBER 25, 1992", "SPRING1.BBS"},
      {"an unreadable line changes nothing", "DAYGEM.HOL", file, "2026-11-26 12:00:00.00", "NOVEMBER 26, 2026",
       "THAN.BBS"},
  };
  for (const HolidayFileCase& c : cases)
    expect_holiday_file_case(c, {"EAST.BBS", "anni1.bbs", "ANNI2.BBS", "BDAY.BBS", "THAN.BBS"});
}

// Dates of the Hebrew and Islamic calendars; 1 Shawwal fell twice in 2000.
TEST(Program, DatesOfOtherCalendars) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file = "PESA 15 NISAN ; Passover\r\nEIDF 1 SHAWWAL SIGHTED ; Eid al-Fitr\r\n";
  const HolidayFileCase cases[] = {
      {"15 Nisan 5760", "DAYGEM.HOL", file, "2000-04-20 12:00:00.00", "APRIL 20, 2000", "PESA.BBS"},
      {"1 Shawwal 1420", "DAYGEM.HOL", file, "2000-01-08 12:00:00.00", "JANUARY 08, 2000", "EIDF.BBS"},
      {"1 Shawwal 1421", "DAYGEM.HOL", file, "2000-12-27 12:00:00.00", "DECEMBER 27, 2000", "EIDF.BBS"},
      {"the day before, an ordinary day", "DAYGEM.HOL", file, "2000-12-26 00:00:00.00", "DECEMBER 26, 2000",
       "SUMMER1.BBS"},
  };
  for (const HolidayFileCase& c : cases) expect_holiday_file_case(c, {"PESA.BBS", "EIDF.BBS"});
}

TEST(Program, ALineHoldsInItsYearsOnly) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file =
      "JUNE 06-19 SINCE 2021 ; Juneteenth\r\n"
      "XMAS 12-24 since 2025 ; the table's 12-25 until then\r\n";
  const HolidayFileCase cases[] = {
      {"before its first year, an ordinary day", "DAYGEM.HOL", file, "2020-06-19 00:00:00.00", "JUNE 19, 2020",
       "SUMMER1.BBS"},
      {"in its first year", "DAYGEM.HOL", file, "2021-06-19 12:00:00.00", "JUNE 19, 2021", "JUNE.BBS"},
      {"a code of the table on its own date before", "DAYGEM.HOL", file, "2024-12-25 12:00:00.00", "DECEMBER 25, 2024",
       "XMAS.BBS"},
      {"and on the line's since", "DAYGEM.HOL", file, "2025-12-24 12:00:00.00", "DECEMBER 24, 2025", "XMAS.BBS"},
  };
  for (const HolidayFileCase& c : cases) expect_holiday_file_case(c, {"JUNE.BBS", "XMAS.BBS"});
}

TEST(Program, ARangeInstallsTheScreenOfItsDay) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  const std::string file =
      "ADVE 12-01..12-24 ADV##.BBS ; Advent\r\n"
      "TURN 10-30..11-02 T##.BBS\r\n"
      "ONCE 07-11 ONE##.BBS\r\n"
      "PAIR 08-10..08-12 A##.BBS B##.BBS\r\n"
      "YEAR 12-30..12-31 Y##.BBS ; one range over the new year, in two lines\r\n"
      "YEAR 01-01..01-03 Y##.BBS\r\n";
  const HolidayFileCase cases[] = {
      {"the first day", "DAYGEM.HOL", file, "2026-12-01 12:00:00.00", "DECEMBER 01, 2026", "ADV01.BBS"},
      {"a middle day", "DAYGEM.HOL", file, "2026-12-12 12:00:00.00", "DECEMBER 12, 2026", "ADV12.BBS"},
      {"the last day XMEV leaves it", "DAYGEM.HOL", file, "2026-12-23 12:00:00.00", "DECEMBER 23, 2026", "ADV23.BBS"},
      {"XMEV beats the range on its day", "DAYGEM.HOL", file, "2026-12-24 12:00:00.00", "DECEMBER 24, 2026",
       "XMEV.BBS"},
      {"over a month's end", "DAYGEM.HOL", file, "2026-11-02 12:00:00.00", "NOVEMBER 02, 2026", "T04.BBS"},
      {"a single day is day 01", "DAYGEM.HOL", file, "2026-07-11 12:00:00.00", "JULY 11, 2026", "ONE01.BBS"},
      {"drawn: 1 of 2", "DAYGEM.HOL", file, "2026-08-11 01:00:00.50", "AUGUST 11, 2026", "A02.BBS"},
      {"drawn: 2 of 2", "DAYGEM.HOL", file, "2026-08-11 00:00:00.00", "AUGUST 11, 2026", "B02.BBS"},
      {"January counts on from December", "DAYGEM.HOL", file, "2027-01-02 12:00:00.00", "JANUARY 02, 2027", "Y04.BBS"},
      {"and starts on the first line's day", "DAYGEM.HOL", file, "2026-12-30 12:00:00.00", "DECEMBER 30, 2026",
       "Y01.BBS"},
  };
  for (const HolidayFileCase& c : cases)
    expect_holiday_file_case(c, {"ADV01.BBS", "ADV12.BBS", "ADV23.BBS", "ADV24.BBS", "T04.BBS", "ONE01.BBS", "A02.BBS",
                                 "B02.BBS", "Y01.BBS", "Y04.BBS", "ADV##.BBS", "XMEV.BBS"});
}

TEST(Program, AMissingScreenOfADayTakesTheRecovery) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  sample.board.write("DAYGEM.HOL", "ADVE 12-01..12-24 ADV##.BBS\r\n");
  sample.board.write("HOLIDAY/ADV04.BBS", "ADV04 26\r\nday 4\r\n");
  sample.board.write("HOLIDAY/ADV##.BBS", "ADV## 26\r\nno day's\r\n");
  ProgramRun run = sample.board.run("2026-12-05 12:00:00.00");
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 05, 2026") +
                          "ADV05.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
  EXPECT_EQ(sample.board.read("DISP/WELCOME1.BBS"), "DEFAULT12" + credit + "\r\nthe default screen\r\n");
}

TEST(Program, AListNameWithHashesIsJustAName) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  ScratchBoard board;
  board.write("DAYGEM.CFG", config("", "DISP\\", "1", {"DAY##.BBS"}));
  board.write("DAY##.BBS", "DAY## 26\r\nas named\r\n");
  board.make_directory("DISP");
  ProgramRun run = board.run("2026-03-02 12:00:00.00");
  EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list({"DAY##.BBS"}, "1", "MARCH 02, 2026") +
                                                     "DAY##.BBS\r\n" + copied + stamping));
  EXPECT_EQ(board.read("DISP/WELCOME1.BBS"), "DAY## 26" + credit + "\r\nas named\r\n");
}

/// A line of each rule of the calendar language.
const std::string calendar_file =
    "VICT MON BEFORE 05-25  ; Victoria Day\r\n"
    "MIDS FRI AFTER 06-18   ; Midsummer Eve\r\n"
    "BUBE WED BEFORE 11-23  ; Day of Repentance\r\n"
    "ORTH ORTHODOX EASTER\r\n"
    "ORTG ORTHODOX EASTER-2 ; Orthodox Good Friday\r\n"
    "SYSB 2026-03-14        ; the board's tenth birthday\r\n"
    "PARTY 2024-12-30..2025-01-02\r\n"
    "INDE 07-04 OBSERVED\r\n"
    "XMAS 12-25 SUBSTITUTE\r\n"
    "BOXI 12-26 substitute BOXI.BBS\r\n"
    "SPRI EQUINOX MAR\r\n"
    "SUMM SOLSTICE JUN\r\n"
    "WINT SOLSTICE DEC\r\n";

/// A day, and the screen the calendar file installs on it.
struct CalendarDay {
  const char* frozen_time;
  const char* date_line;
  const char* installed;
  const char* zone = "UTC";
};

// One data table: for each rule, a day it gives and one it doesn't.
const CalendarDay calendar_days[] = {
    {"2024-05-20 12:00:00.00", "MAY 20, 2024", "VICT.BBS"},
    {"2020-05-18 12:00:00.00", "MAY 18, 2020", "VICT.BBS"},  // 05-25 itself is a Monday
    {"2020-05-25 12:00:00.00", "MAY 25, 2020", "MEMO.BBS"},
    {"2021-06-25 12:00:00.00", "JUNE 25, 2021", "MIDS.BBS"},
    {"2021-06-18 12:00:00.00", "JUNE 18, 2021", "SUMMER1.BBS"},
    {"2022-11-16 12:00:00.00", "NOVEMBER 16, 2022", "BUBE.BBS"},
    {"2024-05-05 12:00:00.00", "MAY 05, 2024", "ORTH.BBS"},
    {"2024-05-03 12:00:00.00", "MAY 03, 2024", "ORTG.BBS"},
    {"2025-04-20 12:00:00.00", "APRIL 20, 2025", "ORTH.BBS"},  // the Western Easter's day too: the file's line wins
    {"2026-03-14 12:00:00.00", "MARCH 14, 2026", "SYSB.BBS"},
    {"2027-03-14 12:00:00.00", "MARCH 14, 2027", "SUMMER1.BBS"},
    {"2024-12-30 12:00:00.00", "DECEMBER 30, 2024", "PARTY.BBS"},
    {"2025-01-02 12:00:00.00", "JANUARY 02, 2025", "PARTY.BBS"},
    {"2025-01-01 12:00:00.00", "JANUARY 01, 2025", "NEWY.BBS"},  // a single day before a range
    {"2025-12-30 12:00:00.00", "DECEMBER 30, 2025", "SUMMER1.BBS"},
    {"2026-07-03 12:00:00.00", "JULY 03, 2026", "INDE.BBS"},  // for Saturday's
    {"2026-07-04 12:00:00.00", "JULY 04, 2026", "INDE.BBS"},
    {"2021-12-27 12:00:00.00", "DECEMBER 27, 2021", "XMAS.BBS"},
    {"2021-12-28 12:00:00.00", "DECEMBER 28, 2021", "BOXI.BBS"},  // Monday is Christmas's
    {"2022-12-27 12:00:00.00", "DECEMBER 27, 2022", "XMAS.BBS"},  // Monday is Boxing Day's own
    // 03:06 UTC on 03-20: the evening before in New York.
    {"2024-03-19 12:00:00.00", "MARCH 19, 2024", "SPRI.BBS", "America/New_York"},
    {"2024-03-20 12:00:00.00", "MARCH 20, 2024", "SUMMER1.BBS", "America/New_York"},
    {"2024-03-20 12:00:00.00", "MARCH 20, 2024", "SPRI.BBS", "Europe/London"},
    {"2024-03-19 12:00:00.00", "MARCH 19, 2024", "SUMMER1.BBS", "Europe/London"},
    // 14:57 UTC on 06-21-2023: past midnight in Sydney.
    {"2023-06-22 12:00:00.00", "JUNE 22, 2023", "SUMM.BBS", "Australia/Sydney"},
    {"2023-06-21 12:00:00.00", "JUNE 21, 2023", "SUMM.BBS", "America/New_York"},
    {"2024-12-21 12:00:00.00", "DECEMBER 21, 2024", "WINT.BBS", "Pacific/Auckland"},
};

// Each rule of the calendar language, on a day it gives and on one it doesn't.
TEST(Program, TheCalendarLanguage) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  for (const CalendarDay& c : calendar_days) {
    SampleBoard sample;
    sample.board.write("DAYGEM.HOL", calendar_file);
    for (const char* screen : {"VICT", "MIDS", "BUBE", "MEMO", "ORTH", "ORTG", "SYSB", "PARTY", "NEWY", "INDE", "BOXI",
                               "SPRI", "SUMM", "WINT"})
      sample.board.write(std::string("HOLIDAY/") + screen + ".BBS", std::string(screen) + " 2026\r\nthe screen\r\n");
    ProgramRun run = sample.board.run(c.frozen_time, {std::string("TZ=") + c.zone});
    EXPECT_EQ(run.exit_status, 0) << c.frozen_time;
    EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", c.date_line) +
                                                       c.installed + "\r\n" + copied + stamping))
        << c.frozen_time;
  }
  // The check plans the board's year in the board's zone.
  SampleBoard sample;
  sample.board.write("DAYGEM.HOL", calendar_file);
  ProgramRun plan = sample.board.run_check({"--plan", "2024"}, {"TZ=America/New_York"});
  EXPECT_NE(plan.output.find("\nTue 03-19-2024  SPRI.BBS "), std::string::npos) << plan.output;
  EXPECT_EQ(plan.output.find(" 03-20-2024  SPRI.BBS "), std::string::npos) << plan.output;
  // TABLE OFF: Christmas is an ordinary day unless a line dates it.
  for (const auto& [time, date_line, installed] : {std::tuple{christmas, "DECEMBER 25, 1992", "SUMMER1.BBS"},
                                                   {"1992-02-14 12:00:00.00", "FEBRUARY 14, 1992", "VALE.BBS"}}) {
    SampleBoard sample;
    sample.board.write("DAYGEM.HOL", "TABLE OFF ; a board outside the US\r\nVALE 02-14\r\n");
    sample.board.write("HOLIDAY/VALE.BBS", "VALE 1992\r\nthe screen\r\n");
    ProgramRun run = sample.board.run(time);
    EXPECT_EQ(program_lines(run.output),
              program_lines(greeting_and_list(sample.entries, "2", date_line) + installed + "\r\n" + copied + stamping))
        << time;
  }
}

TEST(Program, AMissingScreenOfTheFileTakesTheRecovery) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  SampleBoard sample;
  sample.board.write("DAYGEM.HOL", "ANNI 06-01 ANNI1.BBS\r\n");
  ProgramRun run = sample.board.run("2026-06-01 12:00:00.00");
  EXPECT_EQ(program_lines(run.output),
            program_lines(greeting_and_list(sample.entries, "2", "JUNE 01, 2026") +
                          "ANNI1.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS\r\ndaygem.bbs\r\n" + copied + stamping));
}

TEST(Program, AHolidayFileThatCantBeReadLeavesTheTable) {
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  for (const char* what : {"a directory", "a FIFO nobody writes to", "binary junk"}) {
    SampleBoard sample;
    if (std::string(what) == "a directory")
      sample.board.make_directory("DAYGEM.HOL");
    else if (std::string(what) == "a FIFO nobody writes to")
      ASSERT_EQ(::mkfifo((sample.board.path() + "/DAYGEM.HOL").c_str(), 0644), 0);
    else
      sample.board.write("DAYGEM.HOL", std::string("\0\xff\x1b[0mXMAS OFF\r\n\x80\x81", 18));
    ProgramRun run = sample.board.run(christmas);
    EXPECT_EQ(program_lines(run.output), program_lines(greeting_and_list(sample.entries, "2", "DECEMBER 25, 1992") +
                                                       "XMAS.BBS\r\n" + copied + stamping))
        << what;
  }
}

}  // namespace
}  // namespace daygem::testing
