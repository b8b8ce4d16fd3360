#include "calendar/holiday_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

/// SUBSTITUTE's weekdays: " SUN SAT".
std::string moves_text(const std::vector<WeekdayMove>& moves) {
  std::string text;
  for (const WeekdayMove& move : moves) text += " " + weekday_moves_written({move}).substr(0, 3);
  return text;
}

/// Each holiday line as "line:CODE WHEN [SCREEN...]", each error as "line!reason".
std::string summary(const HolidayFile& file) {
  std::string text;
  for (const HolidayLine& line : file.holidays) {
    text += std::to_string(line.line) + ":" + line.code + " " + line.date_text;
    switch (line.day_off.kind) {
      case DayOff::none: break;
      case DayOff::observed: text += " (observed)"; break;
      case DayOff::substitute: text += " (substitute" + moves_text(line.day_off.moves) + ")"; break;
      case DayOff::moved: text += " (day off " + weekday_moves_written(line.day_off.moves) + ")"; break;
    }
    if (line.sighted) text += " (sighted)";
    for (const std::string& screen : line.screens) text += " " + screen;
    text += "|";
  }
  for (const HolidayLineError& error : file.errors) text += std::to_string(error.line) + "!" + error.reason + "|";
  return text;
}

struct FileCase {
  const char* name;
  std::string bytes;
  const char* lines;
};

TEST(HolidayFile, LinesTheyGive) {
  const FileCase cases[] = {
      {"empty", "", ""},
      {"one line, no end", "EAST EASTER", "1:EAST EASTER|"},
      {"CR LF and LF", "EAST EASTER\r\nTHAN 4 THU NOV\nGOOD EASTER-2\r\n",
       "1:EAST EASTER|2:THAN 4 THU NOV|3:GOOD EASTER-2|"},
      {"comments and blanks", "; my board\r\n\r\n   \t\r\nANNI 06-01 ; our anniversary\r\n", "4:ANNI 06-01|"},
      {"tabs and case", "\tanni\t06-01\tanni1.bbs  Anni2.BBS \r\n", "1:ANNI 06-01 anni1.bbs Anni2.BBS|"},
      {"OFF in any case", "ZEPH off\r\nHALL Off ; not here\r\n", "1:ZEPH OFF|2:HALL OFF|"},
      {"a range", "ADVE 12-01..12-24 ADVENT.BBS\r\n", "1:ADVE 12-01..12-24 ADVENT.BBS|"},
      {"eight letters", "BIRTHDAY 07-11\r\n", "1:BIRTHDAY 07-11|"},
      {"a Ctrl-Z ends the text",
       "EAST EASTER\r\n\x1A"
       "garbage\r\n",
       "1:EAST EASTER|"},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "EAST EASTER\n",
       "1:EAST EASTER|"},
      {"bad lines are skipped, the rest counts",
       "EAST EASTR\r\nTHAN 4 THU NOV\r\nLONGERTHAN8 01-01\r\nA-B 01-01\r\nKING\r\nZEPH OFF ZEPH.BBS\r\n"
       "XMAS 12-25\x01\r\n",
       "2:THAN 4 THU NOV|"
       "1!EASTR is not a date: write MM-DD, YYYY-MM-DD, N DAY MON, LAST DAY MON, DAY BEFORE MM-DD, "
       "DAY AFTER MM-DD, EASTER, ORTHODOX EASTER, EQUINOX MAR or SOLSTICE JUN|"
       "3!the code LONGERTHAN8 is longer than 8 letters or digits|"
       "4!the code A-B holds -: a code is 1 to 8 letters or digits|"
       "5!a date (or OFF) must follow the code KING|"
       "6!nothing but a comment may follow OFF|"
       "7!the line holds a control byte, ^A|"},
      {"a NUL byte", std::string("EAST EASTER\0\n", 13), "1!the line holds a control byte, ^@|"},
  };
  for (const FileCase& c : cases) EXPECT_EQ(summary(read_holiday_text(c.bytes)), c.lines) << c.name;
}

// A country's calendar names its country on its first line; no other line, and no other opening, does.
TEST(HolidayFile, TheCountryItsFirstLineNames) {
  struct Case {
    const char* text;
    const char* country;
  } cases[] = {
      {"; DAYGEM.HOL: the holidays of Sweden, read by daygem each night.\r\nNEWY 01-01\r\n", "Sweden"},
      {"\xEF\xBB\xBF; DAYGEM.HOL: the holidays of the United Kingdom, read\n", "the United Kingdom"},
      {"; DAYGEM.HOL: the holidays of Sweden\r\n", ""},
      {"XMAS 12-25\r\n; DAYGEM.HOL: the holidays of Sweden, read\r\n", ""},
      {"; this board's own days\r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(read_holiday_text(c.text).country, c.country) << c.text;
}

TEST(HolidayFile, TableOffIsNoHolidayLine) {
  HolidayFile file = read_holiday_text("XMAS 12-25\r\nTable Off ; Britain\r\nTABLE OFF\r\nTABLE 06-01\r\n");
  EXPECT_EQ(file.table_off_line, 2);
  EXPECT_EQ(summary(file), "1:XMAS 12-25|4:TABLE 06-01|");
  EXPECT_FALSE(read_holiday_text("TABLE 06-01\r\n").table_off());
}

TEST(HolidayFile, FoundWithoutRegardToCase) {
  MemoryFileSystem files;
  files.files["daygem.hol"] = "EAST EASTER\r\n";
  HolidayFile file = read_holiday_file(files);
  EXPECT_EQ(file.state, HolidayFile::State::read);
  EXPECT_EQ(summary(file), "1:EAST EASTER|");
  EXPECT_EQ(files.open_handles(), 0);
}

TEST(HolidayFile, MissingUnreadableOrTooLargeGivesNoLines) {
  MemoryFileSystem files;
  EXPECT_EQ(read_holiday_file(files).state, HolidayFile::State::missing);

  files.files["DAYGEM.HOL"] = "EAST EASTER\r\n";
  files.fail_next(MemoryFileSystem::Op::read, FileFault::other);
  HolidayFile unreadable = read_holiday_file(files);
  EXPECT_EQ(unreadable.state, HolidayFile::State::unreadable);
  EXPECT_TRUE(unreadable.holidays.empty());
  EXPECT_EQ(files.open_handles(), 0);

  files.specials["daygem.hol"] = EntryKind::fifo;
  HolidayFile fifo = read_holiday_file(files);
  EXPECT_EQ(fifo.state, HolidayFile::State::not_a_file);
  EXPECT_EQ(files.reads, 0);
  files.specials.clear();

  files.files["DAYGEM.HOL"] = std::string(max_holiday_file, ';');
  EXPECT_EQ(read_holiday_file(files).state, HolidayFile::State::read) << "the cap itself is read";
  files.files["DAYGEM.HOL"] = std::string(max_holiday_file + 1, ';');
  HolidayFile large = read_holiday_file(files);
  EXPECT_EQ(large.state, HolidayFile::State::too_large);
  EXPECT_EQ(files.open_handles(), 0);
}

TEST(HolidayFile, TheYearsALineHolds) {
  struct Case {
    const char* text;
    const char* years;  // as written back, or the reason the line is skipped
    const char* rest;   // the day off and the screens, as summary gives them
  } cases[] = {
      {"JUNE 06-19 SINCE 2021", "SINCE 2021", "1:JUNE 06-19|"},
      {"pray easter+26 until 2023 PRAY.BBS", "UNTIL 2023", "1:PRAY easter+26 PRAY.BBS|"},
      {"FETE 4 MON MAY\tUntil 2010  since 2005", "SINCE 2005 UNTIL 2010", "1:FETE 4 MON MAY|"},
      {"ADVE 12-01..12-24 SINCE 2020 ADV##.BBS", "SINCE 2020", "1:ADVE 12-01..12-24 ADV##.BBS|"},
      {"INDE 07-04 SINCE 2000 OBSERVED UNTIL 2030 A.BBS", "SINCE 2000 UNTIL 2030", "1:INDE 07-04 (observed) A.BBS|"},
      {"SINCE 01-01 SINCE.BBS", "", "1:SINCE 01-01 SINCE.BBS|"},
      // Read as a screen: a word that only begins like one.
      {"FETE 06-01 SINCEWHEN", "", "1:FETE 06-01 SINCEWHEN|"},
      {"FETE 06-01 SINCE", "a year YYYY must follow SINCE, as in JUNE 06-19 SINCE 2021", ""},
      {"FETE 06-01 UNTIL 13", "a year YYYY must follow UNTIL, as in JUNE 06-19 UNTIL 2013", ""},
      {"FETE 06-01 SINCE 2020x", "a year YYYY must follow SINCE, as in JUNE 06-19 SINCE 2021", ""},
      {"FETE 06-01 SINCE 0999", "the year 0999 of SINCE is not one of 1000 to 9999", ""},
      {"FETE 06-01 SINCE 2020 SINCE 2021", "a line takes one SINCE", ""},
      // SIGHTED, for a calendar of the moon, among the years and the day off.
      {"EIDF 1 SHAWWAL sighted SINCE 2020 EID.BBS", "SINCE 2020", "1:EIDF 1 SHAWWAL (sighted) EID.BBS|"},
      {"EIDF 1 SHAWWAL SIGHTED OBSERVED", "", "1:EIDF 1 SHAWWAL (observed) (sighted)|"},
      {"EIDF 1 SHAWWAL OBSERVED SIGHTED UNTIL 2030 EID.BBS", "UNTIL 2030",
       "1:EIDF 1 SHAWWAL (observed) (sighted) EID.BBS|"},
      {"PESA 15 NISAN SIGHTED",
       "SIGHTED marks an Islamic date, whose month may start at the sighting of the new moon, as in 1 SHAWWAL SIGHTED, not 15 NISAN",
       ""},
      {"EIDF 1 SHAWWAL SIGHTED SIGHTED", "a line takes one SIGHTED", ""},
  };
  for (const Case& c : cases) {
    HolidayFile file = read_holiday_text(c.text);
    if (file.holidays.empty()) {
      ASSERT_EQ(file.errors.size(), 1u) << c.text;
      EXPECT_EQ(file.errors.front().reason, c.years) << c.text;
      continue;
    }
    EXPECT_EQ(years_written(file.holidays.front().date), c.years) << c.text;
    EXPECT_EQ(summary(file), c.rest) << c.text;
  }
}

// The words after a day's WHEN, as summary gives the line back, or the reason it is skipped.
TEST(HolidayFile, TheWordsAfterTheDate) {
  const FileCase cases[] = {
      {"MOVE, written back in upper case", "KNGD 04-27 move sun-1 KNGD.BBS", "1:KNGD 04-27 MOVE SUN-1 KNGD.BBS|"},
      {"MOVE among the years and a day off", "ARGE 06-20 SINCE 2020 MOVE TUE-1 THU+4 OBSERVED A.BBS",
       "1:ARGE 06-20 MOVE TUE-1 THU+4 (observed) A.BBS|"},
      {"MOVE of nothing", "KNGD 04-27 MOVE KNGD.BBS",
       "1!a weekday and days must follow MOVE, not KNGD.BBS, as in MOVE SUN-1 SAT+2|"},
      {"MOVE at the end", "KNGD 04-27 MOVE", "1!a weekday and days must follow MOVE, as in MOVE SUN-1 SAT+2|"},
      {"MOVE of no days", "KNGD 04-27 MOVE SUN-",
       "1!SUN- is no weekday and days: write a weekday, + or -, and 1 to 7 days, as in MOVE SUN-1 SAT+2|"},
      {"MOVE past a week", "KNGD 04-27 MOVE SUN+8",
       "1!SUN+8 is no weekday and days: write a weekday, + or -, and 1 to 7 days, as in MOVE SUN-1 SAT+2|"},
      {"MOVE of no day", "KNGD 04-27 MOVE SUN+0",
       "1!SUN+0 is no weekday and days: write a weekday, + or -, and 1 to 7 days, as in MOVE SUN-1 SAT+2|"},
      {"MOVE with a weekday twice", "KNGD 04-27 MOVE SUN-1 SUN+1", "1!MOVE names SUN twice|"},
      {"MOVE twice", "KNGD 04-27 MOVE SUN-1 MOVE SAT+1", "1!a line takes one MOVE|"},
      {"MOVE of a range", "ADVE 12-01..12-24 MOVE SUN-1", "1!MOVE moves a single day, not the range 12-01..12-24|"},
      {"DAYOFF", "WAIT 02-06 DAYOFF sat+2 SUN+1 SINCE 2014 W.BBS", "1:WAIT 02-06 (day off SAT+2 SUN+1) W.BBS|"},
      {"DAYOFF of nothing", "CANA 07-01 DAYOFF", "1!a weekday and days must follow DAYOFF, as in DAYOFF SUN-1 SAT+2|"},
      {"SUBSTITUTE of weekdays", "KENP 02-11 SUBSTITUTE sun K.BBS", "1:KENP 02-11 (substitute SUN) K.BBS|"},
      {"SUBSTITUTE of a weekday twice", "KENP 02-11 SUBSTITUTE SUN SAT SUN", "1!SUBSTITUTE names SUN twice|"},
      {"two days off", "CANA 07-01 DAYOFF SUN+1 OBSERVED", "1!a line takes one of OBSERVED, SUBSTITUTE and DAYOFF|"},
      {"IF, as written", "brig 02-01 if fri else 1 mon feb SINCE 2023 B.BBS",
       "1:BRIG 02-01 if fri else 1 mon feb B.BBS|"},
      {"UNLESS, as written", "MOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN MOVE SUN-1",
       "1:MOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN MOVE SUN-1|"},
      {"IF of no weekday", "BRIG 02-01 IF FRIDAY ELSE 1 MON FEB",
       "1!a weekday (MON to SUN) must follow IF, as in 02-01 IF FRI ELSE 1 MON FEB|"},
      {"UNLESS of no code", "MOTH LAST SUN MAY UNLESS P-NT ELSE 1 SUN JUN",
       "1!a holiday's code must follow UNLESS, as in LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN|"},
      {"IF without ELSE", "BRIG 02-01 IF FRI 1 MON FEB",
       "1!ELSE and a day must follow IF FRI, as in 02-01 IF FRI ELSE 1 MON FEB|"},
      {"ELSE of nothing", "BRIG 02-01 IF FRI ELSE", "1!a day must follow ELSE, as in 02-01 IF FRI ELSE 1 MON FEB|"},
      {"ELSE of a range", "BRIG 02-01 IF FRI ELSE 02-02..02-03", "1!ELSE gives a single day, not a range|"},
      {"IF of a range", "ADVE 12-01..12-24 IF SUN ELSE 12-02", "1!IF chooses between single days, not ranges|"},
      {"BETWEEN", "koku between SINCE 2007 K.BBS", "1:KOKU BETWEEN K.BBS|"},
      {"BETWEEN with a day off", "KOKU BETWEEN OBSERVED",
       "1!the days BETWEEN gives take no MOVE, OBSERVED, SUBSTITUTE or DAYOFF|"},
      {"DAYOFF of a range", "ADVE 12-01..12-24 DAYOFF SUN+1",
       "1!DAYOFF gives a single day its day off, not the range 12-01..12-24|"},
  };
  for (const FileCase& c : cases) EXPECT_EQ(summary(read_holiday_text(c.bytes)), c.lines) << c.name;
}

}  // namespace
}  // namespace daygem
