#include "check/findings/holiday_file_findings.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

using std::chrono::operator""y;

Findings findings_of(const HolidayFile& file) {
  Findings findings;
  report_holiday_file(file, holiday_calendar(file), 2026y, findings);
  return findings;
}

TEST(HolidayFileCheck, WhatTheCheckSays) {
  struct Case {
    const char* name;
    HolidayFile file;
    Findings expected;
  } cases[] = {
      {"no file, nothing to say", HolidayFile{}, {}},
      {"unreadable",
       [] {
         HolidayFile file;
         file.state = HolidayFile::State::unreadable;
         file.fault = FileFault::access_refused;
         return file;
       }(),
       {{Severity::problem,
         "DAYGEM.HOL cannot be read: access is refused (or it is a directory). The run keeps the table's dates."}}},
      {"OFF beside a date",
       read_holiday_text("EAST OFF\r\nEAST EASTER\r\n"),
       {{Severity::warning, "DAYGEM.HOL line 1: EAST has a date on line 2 as well, so OFF turns nothing off."},
        {Severity::ok, "DAYGEM.HOL: 2 holiday lines in force: 1 moved, 0 added, 0 turned off."},
        {Severity::warning, "DLSS (the table) falls on the day of EAST (line 2), which the run shows: 04-05-2026."},
        {Severity::warning, "FOOL (the table) falls on the day of EAST (line 2), which the run shows: 04-01-2029."},
        {Severity::warning, "GOOD (the table) falls on the day of EAST (line 2), which the run shows: 04-17-2033."}}},
      {"a range of rules that never comes, and a day carried out of every year",
       read_holiday_text("LENT EASTER-46..EASTER-47\r\nASHW EASTER+300\r\n"),
       {{Severity::problem,
         "DAYGEM.HOL line 1: the range EASTER-46..EASTER-47 ends before it starts in every year: LENT never "
         "comes. Write its earlier day first, as in EASTER-47..EASTER-46."},
        {Severity::problem,
         "DAYGEM.HOL line 2: EASTER+300 has a day in no year (its offset carries it into another year every "
         "time): ASHW never comes, not even on its table date."},
        {Severity::ok, "DAYGEM.HOL: 2 holiday lines in force: 1 moved, 1 added, 0 turned off."}}},
      {"offsets written with blanks",
       read_holiday_text("ANNI 06-02 + 2\r\nFETE 06-03 A.BBS -1\r\nGALA 06-04 7 B.BBS -\r\n"),
       {{Severity::warning,
         "DAYGEM.HOL line 1: the screens + and 2 look like an offset written with blanks: the run reads the "
         "date 06-02 and looks for a screen file of each name. Write 06-02+2, without blanks."},
        {Severity::warning,
         "DAYGEM.HOL line 2: the screen -1 looks like an offset written with blanks: the run reads the date "
         "06-03 and looks for a screen file of that name. Write an offset right after its day, without blanks, "
         "as in EASTER-2."},
        {Severity::warning,
         "DAYGEM.HOL line 3: the screens 7 and - look like an offset written with blanks: the run reads the "
         "date 06-04 and looks for a screen file of each name. Write an offset right after its day, without "
         "blanks, as in EASTER-2."},
        {Severity::ok, "DAYGEM.HOL: 3 holiday lines in force: 0 moved, 3 added, 0 turned off."}}},
      // They win by design: --plan notes it, the check has nothing to warn of.
      {"a range over two single days gives way to them",
       read_holiday_text("ADVE 12-24..12-26\r\n"),
       {{Severity::ok, "DAYGEM.HOL: 1 holiday line in force: 0 moved, 1 added, 0 turned off."}}},
      {"two single days on one date, in each of the ten years",
       read_holiday_text("ADVE 12-01..12-24\r\nEVE 12-24\r\n"),
       {{Severity::ok, "DAYGEM.HOL: 2 holiday lines in force: 0 moved, 2 added, 0 turned off."},
        {Severity::warning,
         "XMEV (the table) falls on the day of EVE (line 2), which the run shows: 12-24-2026, 12-24-2027, "
         "12-24-2028 and 7 more."}}},
      // Without the table, nothing of it meets the file's days, and OFF has nothing left.
      {"the table switched off",
       read_holiday_text("; Britain\r\nTABLE OFF\r\nXMAS 12-25 SUBSTITUTE\r\nEVE 12-24\r\nZEPH OFF\r\nTABLE OFF\r\n"),
       {{Severity::warning, "DAYGEM.HOL line 5: ZEPH is off with the whole table (line 2), so OFF turns nothing off."},
        {Severity::ok, "DAYGEM.HOL: 3 holiday lines in force, the table switched off by line 2."}}},
      {"a one-off day of a year gone by",
       read_holiday_text("OLD 2025-03-14\r\nNEW 2026-03-14\r\nEVE 2025-12-31..2026-01-01\r\n"),
       {{Severity::note,
         "DAYGEM.HOL line 1: 2025-03-14 is in a year gone by: OLD comes no more, and the line changes "
         "nothing."},
        {Severity::ok, "DAYGEM.HOL: 3 holiday lines in force: 0 moved, 3 added, 0 turned off."}}},
      {"empty, as a write cut short leaves it",
       read_holiday_text(""),
       {{Severity::warning,
         "DAYGEM.HOL is empty, as a write cut short leaves it: the run keeps the table's dates. daygem-check "
         "--write-calendar writes it whole."},
        {Severity::ok, "DAYGEM.HOL: 0 holiday lines in force: 0 moved, 0 added, 0 turned off."}}},
      {"a day off on another holiday",
       read_holiday_text("NEWY 01-01 OBSERVED\r\n"),
       {{Severity::ok, "DAYGEM.HOL: 1 holiday line in force: 1 moved, 0 added, 0 turned off."},
        {Severity::warning,
         "NYEV (the table) falls on the day of NEWY (line 1), which the run shows: 12-31-2027, "
         "12-31-2032."}}},
  };
  for (const Case& c : cases) {
    Findings found = findings_of(c.file);
    ASSERT_EQ(found.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].severity, c.expected[i].severity) << c.name << " " << i;
      EXPECT_EQ(found[i].text, c.expected[i].text) << c.name << " " << i;
    }
  }
}

}  // namespace
}  // namespace daygem
