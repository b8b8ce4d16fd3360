#include "calendar/sun_and_moon.h"

#include <gtest/gtest.h>

#include "calendar/seasons.h"

namespace daygem {
namespace {

using namespace std::chrono;

TEST(SunAndMoon, NewMoonsOfKnownEclipses) {
  // Solar eclipses, whose new moons the almanacs give to the minute, in UT.
  const sys_seconds moments[] = {
      sys_days{1999y / August / 11} + 11h + 8min,
      sys_days{2017y / August / 21} + 18h + 30min,
      sys_days{2024y / April / 8} + 18h + 21min,
  };
  for (sys_seconds moment : moments) {
    int lunation = lunation_at(moment + 12h);
    EXPECT_LT(abs(new_moon(lunation) - moment), 60s) << moment.time_since_epoch().count();
    // The count is the last new moon at or before a moment, to the second.
    EXPECT_EQ(lunation_at(new_moon(lunation)), lunation) << moment.time_since_epoch().count();
    EXPECT_EQ(lunation_at(new_moon(lunation) - 1s), lunation - 1) << moment.time_since_epoch().count();
  }
  EXPECT_EQ(lunation_at(sys_days{2000y / January / 7}), 0);
}

TEST(SunAndMoon, SolarTermsAgreeWithTheSeasons) {
  // Two workings of the same moments from different series: the solstices
  // and equinoxes of every year, and the Sun's longitude at a few terms.
  const Season seasons[] = {Season::march_equinox, Season::june_solstice, Season::september_equinox,
                            Season::december_solstice};
  seconds worst{0};
  for (int y = 1900; y <= 2100; ++y)
    for (int i = 0; i < 4; ++i)
      worst = std::max(worst, abs(sun_reaches(90 * i, year{y}) - season_start(seasons[i], year{y})));
  EXPECT_LT(worst, 60s);
  // The first of the spring, 2024, as Beijing's almanac gives it: 16:27 at UTC+8.
  EXPECT_LT(abs(sun_reaches(315, 2024y) - (sys_days{2024y / February / 4} + 8h + 27min)), 60s);
  // A term near the turn of the year stays in the year asked for.
  EXPECT_EQ(year_month_day{floor<days>(sun_reaches(285, 2025y))}, 2025y / January / 5);
  EXPECT_EQ(year_month_day{floor<days>(sun_reaches(270, 2025y))}, 2025y / December / 21);
}

}  // namespace
}  // namespace daygem
