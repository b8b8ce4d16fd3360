/*
 * Checks the season calculation at three levels: the moments against almanac values, the dates
 * that EQUINOX and SOLSTICE rules give on a board's clock, and the cosine and delta_t that the
 * moments rest on. The date tests go through season_day, which reads a rule text and asks for its
 * span in one year. In-memory clocks supply the zone, and without a clock the UT date is expected.
 */
#include "calendar/seasons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calendar/date_rule.h"
#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

using namespace std::chrono;

// The result is empty in two cases: a rule that can't be read, which also fails the test, and a
// year in which the rule has no day, which does not.
std::optional<sys_days> season_day(std::string_view text, year y, Clock* zone) {
  std::size_t at = 0;
  std::string error;
  std::optional<DateRule> rule = read_date_rule(text, at, error);
  EXPECT_TRUE(rule) << error;
  std::optional<DaySpan> span = rule ? span_in(*rule, y, zone) : std::nullopt;
  if (!span) return std::nullopt;
  return span->first;
}

TEST(Seasons, MomentsOfKnownYears) {
  // As the almanacs give them, in UT, to the minute.
  const struct {
    Season season;
    int year;
    sys_seconds moment;
  } cases[] = {
      {Season::march_equinox, 2024, sys_days{2024y / March / 20} + 3h + 6min},
      {Season::june_solstice, 2024, sys_days{2024y / June / 20} + 20h + 51min},
      {Season::september_equinox, 2024, sys_days{2024y / September / 22} + 12h + 44min},
      {Season::december_solstice, 2024, sys_days{2024y / December / 21} + 9h + 20min},
  };
  for (const auto& c : cases) {
    seconds off = season_start(c.season, year{c.year}) - c.moment;
    EXPECT_LT(abs(off), 60s) << static_cast<int>(c.season) << " " << c.year;
  }
}

TEST(Seasons, TheBoardsZoneGivesTheDate) {
  MemoryClock new_york;
  // The equinox comes at 03:06 UT on March 20; four hours back, that is 23:06 on the 19th.
  new_york.utc_offset = -4h;
  MemoryClock london;
  EXPECT_EQ(season_day("EQUINOX MAR", 2024y, &new_york), sys_days{2024y / March / 19});
  EXPECT_EQ(season_day("EQUINOX MAR", 2024y, &london), sys_days{2024y / March / 20});
  EXPECT_EQ(season_day("EQUINOX MAR", 2024y, nullptr), sys_days{2024y / March / 20});
  // A table of offsets: the change counts from its moment on.
  MemoryClock changing;
  changing.utc_offset = 10h;
  // The solstice, at about 09:20 UT, comes ten minutes before the change, so the 10 hours still
  // hold: 19:20 on the 21st.
  changing.offset_changes = {{sys_days{2024y / December / 21} + 9h + 30min, 11h}};
  EXPECT_EQ(season_day("SOLSTICE DEC", 2024y, &changing), sys_days{2024y / December / 21});
  // Now the change comes first, at midnight UT, and 09:20 plus 15 hours is 00:20 on the 22nd.
  changing.offset_changes = {{sys_days{2024y / December / 21}, 15h}};
  EXPECT_EQ(season_day("SOLSTICE DEC", 2024y, &changing), sys_days{2024y / December / 22});
  EXPECT_EQ(season_day("equinox sep+1", 2024y, &london), sys_days{2024y / September / 23});
  EXPECT_EQ(season_day("SOLSTICE DEC+11", 2024y, &london), std::nullopt);  // into the next year
}

TEST(Seasons, OnlyTheFourMomentsAreNamed) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"EQUINOX JUN", "EQUINOX takes MAR or SEP, as in EQUINOX MAR"},
      {"EQUINOX", "EQUINOX takes MAR or SEP, as in EQUINOX MAR"},
      {"SOLSTICE MAR", "SOLSTICE takes JUN or DEC, as in SOLSTICE JUN"},
      {"SOLSTICE DECEMBER", "SOLSTICE takes JUN or DEC, as in SOLSTICE JUN"},
  };
  for (const auto& c : cases) {
    std::size_t at = 0;
    std::string error;
    // SOLSTICE DECEMBER begins with a valid month and is still refused: the word has to be DEC and
    // no more.
    EXPECT_FALSE(read_date_rule(c.text, at, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(Seasons, CosineOfDegreesAgreesWithTheLibrary) {
  // Every quarter and both signs, the folds at odd multiples of 45 degrees,
  // and the sizes the periodic terms reach over ten thousand years, where
  // the library, handed radians, is the less exact of the two.
  for (double degrees : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0, 360.0, -45.0, -90.0, -180.0, -315.0,
                         324.96, 1934.136, 445267.112 * 0.26, -445267.112 * 0.26, 5.4e6 + 0.125, -5.4e6 - 0.125}) {
    // 5.4 million degrees are about 94,000 radians, where neighbouring doubles lie some 1.5e-11
    // apart. The library's argument is rounded that coarsely, so the bound can't be much tighter
    // than 1e-10.
    EXPECT_NEAR(cos_degrees(degrees), std::cos(degrees * std::numbers::pi / 180.0), 1e-10) << degrees;
  }
  double worst = 0;
  // Up to 1000 degrees the argument stays below 18 radians, so a far stricter bound holds. The
  // step of 0.37 scatters some 5,400 samples over the quarters instead of hitting the same angles
  // each turn.
  for (double degrees = -1000.0; degrees <= 1000.0; degrees += 0.37)
    worst = std::max(worst, std::fabs(cos_degrees(degrees) - std::cos(degrees * std::numbers::pi / 180.0)));
  EXPECT_LT(worst, 1e-14);
}

TEST(Seasons, DeltaTAsObserved) {
  // Measured values, to a second or two.
  EXPECT_NEAR(delta_t(1900.0), -2.7, 1.5);
  // Here and at 2000 the polynomial's variable is 0, so its constant term alone answers: 29.07 and
  // 63.86.
  EXPECT_NEAR(delta_t(1950.0), 29.1, 1.5);
  EXPECT_NEAR(delta_t(2000.0), 63.8, 1.5);
  // The polynomial for 2005 to 2050 gives 62.92 + 6.44 + 2.24 = 71.6, about 2.2 seconds above the
  // measured value, hence the wider bound.
  EXPECT_NEAR(delta_t(2020.0), 69.4, 2.5);
}

}  // namespace
}  // namespace daygem
