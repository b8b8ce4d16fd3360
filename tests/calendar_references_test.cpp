// The calendar's astronomy and computus against independent references:
// PyEphem for the equinoxes and solstices (both series that work them
// out), python-dateutil for Orthodox Easter, each over two centuries.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/date_rule.h"
#include "calendar/seasons.h"
#include "calendar/sun_and_moon.h"
#include "platform/posix/posix_clock.h"
#include "support/command_output.h"

namespace daygem::testing {
namespace {

using namespace std::chrono;

// Debian's interpreter, whose packages the tests install; not one of a user's own.
constexpr const char* python = "/usr/bin/python3";

/// What the script prints, or empty where the module is missing.
std::string python_output(const std::string& script) {
  std::string command = std::string(python) + " -c '" + script + "' 2>/dev/null";
  return testing::command_output(command).value_or("");
}

const std::vector<std::string> zones = {"America/New_York", "Europe/London",    "Australia/Sydney",
                                        "Asia/Kolkata",     "Pacific/Auckland", "UTC"};

/// The zone set for this process's clock while it lives.
struct ZoneSet {
  explicit ZoneSet(const std::string& zone) {
    if (const char* was = std::getenv("TZ")) before = was;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
  }
  ~ZoneSet() {
    if (before)
      ::setenv("TZ", before->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  std::optional<std::string> before;
};

/// A season's start by PyEphem: the moment, and for each zone the local
/// date and whether the moment is within a minute of its midnight.
struct SeasonRow {
  int year, season;
  double moment;
  std::vector<std::pair<std::string, bool>> dates;  // by zone
};

/// PyEphem's starts of the seasons of 1900 to 2100; none without python3-ephem.
std::vector<SeasonRow> pyephem_seasons() {
  // Each line: year, season, the moment in Unix seconds, then for each zone
  // the local date and whether the moment is within a minute of its midnight.
  std::string zone_list;
  for (const std::string& zone : zones) zone_list += "\"" + zone + "\",";
  const std::string output = python_output(
      "import ephem, datetime\n"
      "from zoneinfo import ZoneInfo\n"
      "nexts = [ephem.next_vernal_equinox, ephem.next_summer_solstice, ephem.next_autumnal_equinox,"
      " ephem.next_winter_solstice]\n"
      "for y in range(1900, 2101):\n"
      "  for s, next in enumerate(nexts):\n"
      "    t = next(ephem.Date(\"%d/1/1\" % y)).datetime().replace(tzinfo=datetime.timezone.utc)\n"
      "    row = [str(y), str(s), \"%.1f\" % t.timestamp()]\n"
      "    for z in [" +
      zone_list +
      "]:\n"
      "      l = t.astimezone(ZoneInfo(z))\n"
      "      into = l.hour * 3600 + l.minute * 60 + l.second\n"
      "      row += [l.strftime(\"%m-%d\"), str(int(min(into, 86400 - into) < 60))]\n"
      "    print(\" \".join(row))\n");
  std::vector<SeasonRow> rows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    SeasonRow row;
    fields >> row.year >> row.season >> row.moment;
    for (std::size_t z = 0; z < zones.size(); ++z) {
      std::string date;
      int near = 0;
      fields >> date >> near;
      row.dates.emplace_back(date, near != 0);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CalendarReferences, SeasonsAgreeWithPyEphem) {
  const std::vector<SeasonRow> rows = pyephem_seasons();
  if (rows.empty()) GTEST_SKIP() << "python3-ephem is not installed";
  const char* names[] = {"EQUINOX MAR", "SOLSTICE JUN", "EQUINOX SEP", "SOLSTICE DEC"};
  std::vector<DateRule> rules;
  for (const char* name : names) {
    std::size_t at = 0;
    std::string error;
    rules.push_back(*read_date_rule(name, at, error));
  }
  ASSERT_EQ(rows.size(), 201u * 4);
  double worst = 0;
  double worst_terms = 0;  // the same moments as the lunisolar calendars' solar terms work them out
  for (const SeasonRow& row : rows) {
    double ours = static_cast<double>(
        season_start(static_cast<Season>(row.season), year{row.year}).time_since_epoch().count());
    worst = std::max(worst, std::abs(ours - row.moment));
    EXPECT_LT(std::abs(ours - row.moment), 60) << names[row.season] << " " << row.year;
    double term = static_cast<double>(sun_reaches(90 * row.season, year{row.year}).time_since_epoch().count());
    worst_terms = std::max(worst_terms, std::abs(term - row.moment));
  }
  std::cout << "worst difference from PyEphem: " << worst << " s; of the solar terms: " << worst_terms << " s\n";
  EXPECT_LT(worst_terms, 45);
  for (std::size_t z = 0; z < zones.size(); ++z) {
    ZoneSet set(zones[z]);
    PosixClock clock;
    for (const SeasonRow& row : rows) {
      std::optional<DaySpan> span = span_in(rules[static_cast<std::size_t>(row.season)], year{row.year}, &clock);
      ASSERT_TRUE(span) << row.year;
      std::string ours = month_day_text(year_month_day{span->first});
      if (ours == row.dates[z].first) continue;
      // Only a moment within the minute of midnight may fall on the other side of it.
      EXPECT_TRUE(row.dates[z].second) << names[row.season] << " " << row.year << " in " << zones[z] << ": " << ours
                                       << ", not " << row.dates[z].first;
      std::cout << "a minute from midnight, on the other side: " << names[row.season] << " " << row.year << " in "
                << zones[z] << "\n";
    }
  }
  // 2024's March equinox: the 19th in New York, the 20th in London.
  ZoneSet new_york("America/New_York");
  PosixClock clock;
  EXPECT_EQ(year_month_day{span_in(rules[0], 2024y, &clock)->first}, 2024y / March / 19);
  ZoneSet london("Europe/London");
  EXPECT_EQ(year_month_day{span_in(rules[0], 2024y, &clock)->first}, 2024y / March / 20);
}

TEST(CalendarReferences, OrthodoxEasterAgreesWithDateutil) {
  const std::string output = python_output(
      "from dateutil.easter import easter, EASTER_ORTHODOX\n"
      "for y in range(1900, 2101): print(y, easter(y, EASTER_ORTHODOX).strftime(\"%m-%d\"))\n");
  if (output.empty()) GTEST_SKIP() << "python3-dateutil is not installed";
  std::istringstream lines(output);
  int years = 0;
  for (int y; lines >> y;) {
    std::string expected;
    lines >> expected;
    EXPECT_EQ(month_day_text(orthodox_easter_sunday(year{y})), expected) << y;
    ++years;
  }
  EXPECT_EQ(years, 201);
}

}  // namespace
}  // namespace daygem::testing
