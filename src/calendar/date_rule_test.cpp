#include "calendar/date_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/date_pieces.h"

namespace daygem {
namespace {

using namespace std::chrono;

/// The day `text` gives in `y` as MM-DD, "none" when it gives none, or the error.
std::string worked_out(std::string_view text, int y) {
  std::size_t at = 0;
  std::string error;
  std::optional<DateRule> rule = read_date_rule(text, at, error);
  if (!rule) return "error: " + error;
  if (at != text.size()) return "stopped at " + std::to_string(at);
  std::optional<DaySpan> span = span_in(*rule, year{y});
  if (!span) return "none";
  std::string days = month_day_text(year_month_day{span->first});
  if (span->last != span->first) days += ".." + month_day_text(year_month_day{span->last});
  return days;
}

struct RuleCase {
  const char* rule;
  int year;
  const char* days;
};

// Long by its one data table: a rule, a year and the days it gives.
TEST(DateRule, RulesAgainstDates) {
  const RuleCase cases[] = {
      {"EASTER", 1992, "04-19"},
      {"EASTER", 2024, "03-31"},
      {"EASTER", 2026, "04-05"},
      {"EASTER", 2027, "03-28"},
      {"EASTER", 2000, "04-23"},
      {"EASTER", 2038, "04-25"},  // the latest
      {"EASTER", 1818, "03-22"},
      {"EASTER", 2285, "03-22"},  // the earliest
      {"EASTER", 1583, "04-10"},
      {"EASTER", 2019, "04-21"},
      {"EASTER-46", 1992, "03-04"},
      {"EASTER-46", 2026, "02-18"},
      {"easter-2", 2026, "04-03"},
      {"EASTER-7", 2024, "03-24"},
      {"EASTER+49", 2026, "05-24"},
      {"4 THU NOV", 1992, "11-26"},
      {"4 THU NOV", 2024, "11-28"},
      {"4 thu nov", 2027, "11-25"},
      {"LAST MON MAY", 1992, "05-25"},
      {"LAST MON MAY", 2024, "05-27"},
      {"Last Mon May", 2027, "05-31"},
      {"3 MON JAN", 2026, "01-19"},
      {"3 MON FEB", 2024, "02-19"},
      {"2 SUN MAR", 2027, "03-14"},
      {"1 MON NOV+1", 1992, "11-03"},
      {"1 MON NOV+1", 2024, "11-05"},
      {"1 MON SEP", 2026, "09-07"},
      {"3 SAT MAY", 2024, "05-18"},
      {"1\tSUN\tNOV", 2027, "11-07"},
      {"5 THU OCT", 2026, "10-29"},
      {"5 FRI FEB", 2026, "none"},
      {"5 SAT FEB", 2020, "02-29"},
      {"LAST SUN FEB", 2026, "02-22"},
      {"12-25", 1992, "12-25"},
      {"02-29", 2024, "02-29"},
      {"02-29", 2026, "none"},
      {"02-29", 2000, "02-29"},
      {"02-29", 1900, "none"},
      {"12-24+1", 2026, "12-25"},
      {"02-28+1", 2026, "03-01"},
      {"02-28+1", 2024, "02-29"},
      // A year works out its own days only.
      {"12-31+1", 2026, "none"},
      {"01-01-1", 2026, "none"},
      {"EASTER+365", 2026, "none"},
      {"12-01..12-24", 2026, "12-01..12-24"},
      {"EASTER-6..EASTER", 2026, "03-30..04-05"},
      {"4 THU NOV..12-24", 2026, "11-26..12-24"},
      {"03-01..EASTER", 2027, "03-01..03-28"},
      {"04-01..EASTER", 2027, "none"},  // ends before it starts this year
      {"02-29..03-02", 2026, "none"},
      // Strictly before or after: an anchor on that weekday gives the week's other side.
      {"MON BEFORE 05-25", 2024, "05-20"},
      {"MON BEFORE 05-25", 2020, "05-18"},
      {"mon before 05-25", 2026, "05-18"},
      {"FRI AFTER 06-18", 2024, "06-21"},
      {"FRI AFTER 06-18", 2021, "06-25"},
      {"WED BEFORE 11-23", 2024, "11-20"},
      {"WED BEFORE 11-23", 2022, "11-16"},
      {"WED\tBEFORE  11-23", 2026, "11-18"},
      {"MON BEFORE 05-25+1", 2024, "05-21"},
      {"MON BEFORE 02-29", 2024, "02-26"},
      {"MON BEFORE 02-29", 2026, "none"},
      {"SUN BEFORE 01-03", 2026, "none"},  // 12-28 of the year before
      {"SAT AFTER 12-30", 2026, "none"},
      {"FRI AFTER 06-18..SAT AFTER 06-18", 2024, "06-21..06-22"},
      {"ORTHODOX EASTER", 2024, "05-05"},
      {"ORTHODOX EASTER", 2025, "04-20"},  // on the Western day
      {"ORTHODOX EASTER", 2021, "05-02"},
      {"ORTHODOX EASTER", 1900, "04-22"},
      {"ORTHODOX EASTER", 2100, "05-02"},  // the Julian calendar a day further behind
      {"ORTHODOX EASTER", 2400, "04-16"},
      {"orthodox\teaster-2", 2024, "05-03"},
      {"ORTHODOX EASTER+50", 2024, "06-24"},
      {"ORTHODOX EASTER-6..ORTHODOX EASTER", 2023, "04-10..04-16"},
      {"2024-07-04", 2024, "07-04"},
      {"2024-07-04", 2025, "none"},
      {"2024-02-29", 2024, "02-29"},
      {"2024-12-31+1", 2025, "01-01"},  // a one-off's offset may leave its year
      {"2024-12-31+1", 2024, "none"},
      {"2024-06-01..2024-06-03", 2024, "06-01..06-03"},
      {"2024-12-30..2025-01-02", 2024, "12-30..12-31"},  // over the new year, each year its part
      {"2024-12-30..2025-01-02", 2025, "01-01..01-02"},
      {"2024-12-30..2025-01-02", 2026, "none"},
      {"2024-12-01..12-24", 2024, "12-01..12-24"},
      {"2024-12-01..12-24", 2025, "none"},
      {"12-01..2026-12-24", 2026, "12-01..12-24"},
  };
  for (const RuleCase& c : cases) EXPECT_EQ(worked_out(c.rule, c.year), c.days) << c.rule << " in " << c.year;
}

TEST(DateRule, TextsThatAreNoRule) {
  const std::string forms =
      " is not a date: write MM-DD, YYYY-MM-DD, N DAY MON, LAST DAY MON, DAY BEFORE MM-DD, "
      "DAY AFTER MM-DD, EASTER, ORTHODOX EASTER, EQUINOX MAR or SOLSTICE JUN";
  const struct {
    const char* rule;
    std::string error;
  } cases[] = {
      {"EASTR", "EASTR" + forms},
      {"13-01", "13-01 is not a month and day"},
      {"02-30", "02-30 is not a month and day"},
      {"00-10", "00-10 is not a month and day"},
      {"6 MON MAY", "the weekday's number is 1 to 5 or LAST, not 6"},
      {"0 MON MAY", "the weekday's number is 1 to 5 or LAST, not 0"},
      {"4 THURSDAY NOV", "THURSDAY is not a weekday: write MON, TUE, WED, THU, FRI, SAT or SUN"},
      {"4 THU", "a month (JAN to DEC) must follow THU"},
      {"LAST", "a weekday (MON to SUN) must follow LAST"},
      {"4 THU NOVEMBER", "NOVEMBER is not a month: write JAN, FEB, ... DEC"},
      {"EASTER+", "a number of days must follow +, as in EASTER-2"},
      {"EASTER-400", "an offset is at most 365 days, not 400"},
      {"EASTER-99999999999999999999", "an offset is at most 365 days, not 99999999999999999999"},
      {"12-24..", "a date must follow .. directly, as in 12-01..12-24"},
      {"12-24..12-01",
       "the range 12-24..12-01 ends before it starts: a range stays within its year (for one over the new year, "
       "write two lines, 12-24..12-31 and 01-01..12-01)"},
      {"01-01..02-01..03-01", "a range has one .., between its first and its last day"},
      {"12-25x", "12-25x" + forms},
      {"2025-02-29", "2025-02-29 is not a day of the calendar"},
      {"2024-13-01", "2024-13-01 is not a day of the calendar"},
      {"0999-12-25", "the year of 0999-12-25 is not one of 1000 to 9999"},
      {"2024-07-04x", "2024-07-04x" + forms},
      {"2024-7-4", "2024-7-4" + forms},
      {"2024-12-24..2024-12-01", "the range 2024-12-24..2024-12-01 ends before it starts"},
      {"ORTHODOX", "EASTER must follow ORTHODOX, as in ORTHODOX EASTER-2"},
      {"ORTHODOX 12-25", "EASTER must follow ORTHODOX, as in ORTHODOX EASTER-2"},
      {"ORTHODOX EASTERN", "EASTER must follow ORTHODOX, as in ORTHODOX EASTER-2"},
      {"MON", "BEFORE or AFTER must follow MON, as in MON BEFORE 05-25"},
      {"FRI BEFOR 06-18", "BEFORE or AFTER must follow FRI, as in FRI BEFORE 05-25"},
      {"MON BEFORE 4 THU NOV", "a date MM-DD must follow BEFORE, as in MON BEFORE 05-25"},
      {"MON AFTER", "a date MM-DD must follow AFTER, as in MON AFTER 05-25"},
      {"MON AFTER 02-30", "02-30 is not a month and day"},
      {"MON BEFORE 05-25x", "a date MM-DD must follow BEFORE, as in MON BEFORE 05-25"},
      {"1-5", "1-5" + forms},
  };
  for (const auto& c : cases) EXPECT_EQ(worked_out(c.rule, 2026), "error: " + c.error) << c.rule;
}

TEST(DateRule, EasterIsASundayInMarchOrAprilForFiveCenturies) {
  for (int y = 1583; y <= 2100; ++y) {
    year_month_day easter = easter_sunday(year{y});
    ASSERT_TRUE(easter.ok()) << y;
    EXPECT_EQ(weekday{sys_days{easter}}, Sunday) << y;
    EXPECT_TRUE(easter >= year{y} / March / 22 && easter <= year{y} / April / 25) << y;
  }
}

TEST(DateRule, RulesThatNeverFall) {
  const struct {
    const char* rule;
    RuleFate fate;
  } cases[] = {
      {"EASTER-46..EASTER-47", RuleFate::reversed},
      {"EASTER..03-01", RuleFate::reversed},
      {"4 THU NOV..1 THU NOV", RuleFate::reversed},
      {"EASTER+300", RuleFate::never},
      {"ORTHODOX EASTER+280", RuleFate::never},
      {"ORTHODOX EASTER+250", RuleFate::falls},
      {"1995-05-01", RuleFate::falls},
      {"9999-12-31", RuleFate::falls},
      {"2024-12-01..11-30", RuleFate::reversed},
      {"9999-12-31+1", RuleFate::never},
      {"12-31+1..12-31+2", RuleFate::never},
      {"EASTER-47..EASTER-46", RuleFate::falls},
      {"EASTER..04-10", RuleFate::falls},  // in the years Easter comes early
      {"5 SUN FEB", RuleFate::falls},
      {"02-29", RuleFate::falls},
  };
  for (const auto& c : cases) {
    std::size_t at = 0;
    std::string error;
    std::optional<DateRule> rule = read_date_rule(c.rule, at, error);
    ASSERT_TRUE(rule) << c.rule << ": " << error;
    EXPECT_EQ(rule_fate(*rule), c.fate) << c.rule;
  }
}

TEST(DateRule, ARuleEndsAtABlank) {
  std::size_t at = 0;
  std::string error;
  std::string_view text = "EASTER-2 GOOD.BBS";
  ASSERT_TRUE(read_date_rule(text, at, error));
  EXPECT_EQ(at, 8u);
}

}  // namespace
}  // namespace daygem
