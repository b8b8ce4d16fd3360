#include "check/findings/holiday_file_findings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/finding_facts.h"

namespace daygem {
namespace {

using std::chrono::operator""y;

Findings findings_of(const HolidayFile& file) {
  Findings findings;
  report_holiday_file(file, holiday_calendar(file), 2026y / std::chrono::January / 1, findings);
  return findings;
}

TEST(HolidayFileCheck, WhatTheCheckSays) {
  struct Case {
    const char* name;
    HolidayFile file;
    std::vector<check_test::FindingFacts> expected;
  } cases[] = {
      {"no file, nothing to say", HolidayFile{}, {}},
      {"unreadable",
       [] {
         HolidayFile file;
         file.state = HolidayFile::State::unreadable;
         file.fault = FileFault::access_refused;
         return file;
       }(),
       {{Severity::problem, FindingKind::holiday_file_unreadable, "DAYGEM.HOL", {}}}},
      {"OFF beside a date",
       read_holiday_text("EAST OFF\r\nEAST EASTER\r\n"),
       {{Severity::warning, FindingKind::holiday_off_beside_date, "EAST", {1, 2}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {2, 1, 0, 0}},
        {Severity::warning, FindingKind::holidays_meet, "DLSS", {1}},
        {Severity::warning, FindingKind::holidays_meet, "FOOL", {1}},
        {Severity::warning, FindingKind::holidays_meet, "GOOD", {1}}}},
      {"a range of rules that never comes, and a day carried out of every year",
       read_holiday_text("LENT EASTER-46..EASTER-47\r\nASHW EASTER+300\r\n"),
       {{Severity::problem, FindingKind::holiday_range_reversed, "LENT", {1}},
        {Severity::problem, FindingKind::holiday_day_in_no_year, "ASHW", {2}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {2, 1, 1, 0}}}},
      {"a date its calendar never has",
       read_holiday_text("NEVR CHINESE LEAP 01-01\r\n"),
       {{Severity::problem, FindingKind::holiday_day_in_no_year, "NEVR", {1}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {1, 0, 1, 0}}}},
      {"years that end before they start, that leave the date no day, that are gone by",
       read_holiday_text("FETE 06-01 SINCE 2020 UNTIL 2010\r\nGALA 2026-03-14 SINCE 2030\r\n"
                         "OLD 05-05 UNTIL 2013\r\nNEW 05-06 SINCE 2027\r\nXMAS 12-24 UNTIL 2010\r\n"),
       {{Severity::problem, FindingKind::holiday_years_reversed, "FETE", {1, 2020, 2010}},
        {Severity::problem, FindingKind::holiday_years_miss, "GALA", {2, 2030, 9999}},
        {Severity::note, FindingKind::holiday_gone_by, "OLD", {3}},
        {Severity::note, FindingKind::holiday_gone_by, "XMAS", {5}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {5, 1, 4, 0}}}},
      {"UNLESS of a code no line dates, or of its own",
       read_holiday_text("TABLE OFF\r\nMOTH LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN\r\n"
                         "FETE 07-01 UNLESS FETE ELSE 07-02\r\nPENT EASTER+49 UNLESS XMAS ELSE 12-25\r\n"
                         "GALA 07-03 UNLESS PENT ELSE 07-04\r\n"),
       {{Severity::problem, FindingKind::holiday_unless_idle, "FETE", {3}},
        {Severity::problem, FindingKind::holiday_unless_idle, "XMAS", {4}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {4, 1}}}},
      {"offsets written with blanks",
       read_holiday_text("ANNI 06-02 + 2\r\nFETE 06-03 A.BBS -1\r\nGALA 06-04 7 B.BBS -\r\n"),
       {{Severity::warning, FindingKind::holiday_loose_offset, "06-02", {1, 2}},
        {Severity::warning, FindingKind::holiday_loose_offset, "06-03", {2, 1}},
        {Severity::warning, FindingKind::holiday_loose_offset, "06-04", {3, 2}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {3, 0, 3, 0}}}},
      // They win by design: --plan notes it, the check has nothing to warn of.
      {"a range over two single days gives way to them",
       read_holiday_text("ADVE 12-24..12-26\r\n"),
       {{Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {1, 0, 1, 0}}}},
      {"two single days on one date, in each of the ten years",
       read_holiday_text("ADVE 12-01..12-24\r\nEVE 12-24\r\n"),
       {{Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {2, 0, 2, 0}},
        {Severity::warning, FindingKind::holidays_meet, "XMEV", {10}}}},
      // Without the table, nothing of it meets the file's days, and OFF has nothing left.
      {"the table switched off",
       read_holiday_text("; Britain\r\nTABLE OFF\r\nXMAS 12-25 SUBSTITUTE\r\nEVE 12-24\r\nZEPH OFF\r\nTABLE OFF\r\n"),
       {{Severity::warning, FindingKind::holiday_off_with_table, "ZEPH", {5, 2}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {3, 2}}}},
      {"a one-off day of a year gone by",
       read_holiday_text("OLD 2025-03-14\r\nNEW 2026-03-14\r\nEVE 2025-12-31..2026-01-01\r\n"),
       {{Severity::note, FindingKind::holiday_gone_by, "OLD", {1}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {3, 0, 3, 0}}}},
      // A country's calendar keeps the days a law gave once or gave until a year.
      {"a line gone by beside one of its code that holds on",
       read_holiday_text("TABLE OFF\r\nREFO 2017-10-31\r\nREFO 10-31\r\nBUSS 11-16 UNTIL 1994\r\n"
                         "BUSS WED BEFORE 11-23 SINCE 1995\r\n"),
       {{Severity::note, FindingKind::holiday_gone_by, "REFO", {2}},
        {Severity::note, FindingKind::holiday_gone_by, "BUSS", {4}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {4, 1}}}},
      {"empty, as a write cut short leaves it",
       read_holiday_text(""),
       {{Severity::warning, FindingKind::holiday_file_empty, "DAYGEM.HOL", {}},
        {Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {0, 0, 0, 0}}}},
      // Dated on the table's own day, a line names its screens and moves nothing.
      {"a line on its table day",
       read_holiday_text("XMAS 12-25 XMAS1.ANS\r\nHALL 10-30\r\n"),
       {{Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {2, 1, 0, 0, 1}}}},
      {"a day off on another holiday",
       read_holiday_text("NEWY 01-01 OBSERVED\r\n"),
       {{Severity::ok, FindingKind::holiday_file_in_force, "DAYGEM.HOL", {1, 0, 0, 0, 1}},
        {Severity::warning, FindingKind::holidays_meet, "NYEV", {2}}}},
  };
  std::string report;
  for (const Case& c : cases) {
    Findings found = findings_of(c.file);
    EXPECT_EQ(check_test::facts_of(found), c.expected) << c.name << "\n" << check_test::texts_of(found);
    report += check_test::report_of(c.name, found);
  }
  EXPECT_TRUE(check_test::keeps_its_words("holiday-file-findings", report));
}

// A finding names the days to come, from the check's today, and none gone by.
TEST(HolidayFileCheck, TellsTheComingDaysOnly) {
  using namespace std::chrono;
  const year_month_day june = 2026y / June / 1;
  struct Case {
    const char* name;
    std::string text;
    std::vector<check_test::FindingFacts> meetings;
  } cases[] = {
      {"this year's meeting gone by",
       "ANNI 03-01\r\nBDAY 03-01\r\n",
       {{Severity::warning, FindingKind::holidays_meet, "BDAY", {9}}}},
      {"a one-off meeting gone by", "ANNI 2026-03-01\r\nBDAY 2026-03-01\r\n", {}},
      {"a one-off meeting to come",
       "ANNI 2026-07-01\r\nBDAY 2026-07-01\r\n",
       {{Severity::warning, FindingKind::holidays_meet, "BDAY", {1}}}},
  };
  for (const Case& c : cases) {
    HolidayFile file = read_holiday_text(c.text);
    Findings found;
    report_holiday_file(file, holiday_calendar(file), june, found);
    std::vector<check_test::FindingFacts> meetings;
    for (const Finding& finding : found) {
      if (finding.kind != FindingKind::holidays_meet) continue;
      meetings.push_back(check_test::facts_of(finding));
      EXPECT_EQ(finding.days.size(), static_cast<std::size_t>(finding.figures.front())) << c.name;
      EXPECT_GE(finding.days.front(), sys_days{june}) << c.name;
    }
    EXPECT_EQ(meetings, c.meetings) << c.name << "\n" << check_test::texts_of(found);
  }
}

// Without the file the table's 1992 dates are the board's choice, or an
// oversight: a note, never a warning of the nightly log.
TEST(HolidayFileCheck, ABoardWithoutTheFileIsToldOfTheTablesDates) {
  using namespace std::chrono;
  const year_month_day today = 2026y / December / 30;
  Findings without;
  report_table_dates(HolidayFile{}, today, without);
  ASSERT_EQ(
      check_test::facts_of(without),
      (std::vector<check_test::FindingFacts>{{Severity::note, FindingKind::table_dates_kept, "DAYGEM.HOL", {19}}}))
      << check_test::texts_of(without);
  EXPECT_EQ(without.front().details.size(), 19u);
  EXPECT_TRUE(std::is_sorted(without.front().days.begin(), without.front().days.end()));
  EXPECT_GE(without.front().days.front(), sys_days{today});
  EXPECT_FALSE(touches_this_week(without.front(), today));

  // A file that moves every one of them leaves nothing to say; one that moves none, a warning.
  Findings moved;
  report_table_dates(read_holiday_text("TABLE OFF\r\n"), today, moved);
  EXPECT_TRUE(moved.empty()) << check_test::texts_of(moved);
  Findings left;
  report_table_dates(read_holiday_text("ANNI 06-01\r\n"), today, left);
  EXPECT_EQ(check_test::facts_of(left), (std::vector<check_test::FindingFacts>{
                                            {Severity::warning, FindingKind::table_dates_missed, "DAYGEM.HOL", {19}}}));
}

}  // namespace
}  // namespace daygem
