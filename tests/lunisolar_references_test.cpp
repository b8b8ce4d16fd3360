// The new moons, the solar terms and the lunisolar calendars against npm
// libraries: astronomy-engine for the moments, lunar-javascript for the
// Chinese calendar, korean-lunar-calendar for the Korean, @dqcai/vn-lunar
// for the Vietnamese. Every month that starts on another day, or has
// another name, is in the table below with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/lunisolar.h"
#include "calendar/sun_and_moon.h"
#include "support/command_output.h"
#include "support/iso_day.h"

namespace daygem {
namespace {

using namespace std::chrono;

/// The adaptor's lines for the years asked; empty where node fails.
std::vector<std::string> reference_lines(const std::string& kind, int first, int last) {
  std::string command = "node " DAYGEM_TEST_SOURCE "/npm/lunisolar_references.js " DAYGEM_NPM_DIR " " + kind + " " +
                        std::to_string(first) + " " + std::to_string(last);
  std::optional<std::string> output = testing::command_output(command);
  if (!output) return {};
  const std::string& text = *output;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

/// Why a test can't run here; empty where it can.
std::string missing(const char* package) {
  if (std::system("node --version >/dev/null 2>&1") != 0) return "node is not installed";
  if (!std::filesystem::exists(std::string(DAYGEM_NPM_DIR "/node_modules/") + package + "/package.json"))
    return std::string(package) + " is not installed in " DAYGEM_NPM_DIR " (make test installs it)";
  return {};
}

struct Errors {
  std::vector<double> seconds;  // absolute
  double worst() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
  double median() {
    if (seconds.empty()) return 0;
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
  }
};

TEST(LunisolarReferences, MomentsAgreeWithAstronomyEngine) {
  if (std::string why = missing("astronomy-engine"); !why.empty()) GTEST_SKIP() << "skipped: " << why;
  std::vector<std::string> lines = reference_lines("astronomy", 1900, 2100);
  ASSERT_FALSE(lines.empty()) << "node did not list the moments";
  Errors moons, terms;
  int lunation = lunation_at(sys_days{1900y / January / 1});
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    double theirs = 0;
    double ours = 0;
    if (kind == "moon") {
      fields >> theirs;
      ours = static_cast<double>(new_moon(++lunation).time_since_epoch().count());
      moons.seconds.push_back(std::fabs(ours - theirs));
    } else {
      int y = 0, degrees = 0;
      fields >> y >> degrees >> theirs;
      ours = static_cast<double>(sun_reaches(degrees, year{y}).time_since_epoch().count());
      terms.seconds.push_back(std::fabs(ours - theirs));
    }
    ASSERT_TRUE(fields) << line;
  }
  EXPECT_EQ(moons.seconds.size(), 2487u);
  EXPECT_EQ(terms.seconds.size(), 201u * 24);
  std::printf("new moons 1900-2100: %zu, the largest difference %.1f s, the median %.1f s\n", moons.seconds.size(),
              moons.worst(), moons.median());
  std::printf("solar terms 1900-2100: %zu, the largest difference %.1f s, the median %.1f s\n", terms.seconds.size(),
              terms.worst(), terms.median());
  EXPECT_LT(moons.worst(), 30);
  EXPECT_LT(moons.median(), 6);
  EXPECT_LT(terms.worst(), 60);
  EXPECT_LT(terms.median(), 15);
}

/// Months a reference has otherwise, in the Gregorian years from `first`
/// to `last`: `count` first days on one side alone or named otherwise.
struct Difference {
  Lunisolar calendar;
  int first, last;
  int count;
  std::optional<Lunisolar> theirs_as;  // where they are this calendar's months, worked out here
  const char* reason;
};
const Difference differences[] = {
    {Lunisolar::chinese, 1914, 1920, 6, std::nullopt,
     "before 1929 China's calendar kept Beijing's own time, 7h46 ahead of UTC: new moons of 16:01 to 16:05 UTC fell "
     "before its midnight, after UTC+8's (1914-11, 1916-02, 1920-11)"},
    {Lunisolar::chinese, 2057, 2057, 2, std::nullopt,
     "the new moon of 28 September 2057 is within seconds of midnight at UTC+8: 15:59:58 UTC here, 16:00:03 by "
     "astronomy-engine"},
    {Lunisolar::korean, 1903, 1911, 16, Lunisolar::chinese,
     "before 1912 the table has China's days: new moons of 15:08 to 15:50 UTC, after midnight at UTC+9"},
    {Lunisolar::vietnamese, 1925, 1925, 2, std::nullopt,
     "the library begins 1925 on 25 January; the new moon was at 14:45 UTC on the 24th, the day of that year's "
     "total eclipse of the Sun: 21:45 at UTC+7"},
    {Lunisolar::vietnamese, 1903, 1967, 52, Lunisolar::chinese,
     "before 1968 the library counts in UTC+8, as the North's calendar did until then: new moons of 16:00 to 17:00 "
     "UTC"},
    {Lunisolar::vietnamese, 2054, 2054, 2, std::nullopt,
     "the new moon of 7 May 2054 is 23 seconds after midnight at UTC+7 here, 32 by astronomy-engine; the library "
     "has it before"},
};

struct Reference {
  const char* kind;  // the adaptor's
  const char* package;
  Lunisolar calendar;
  int first, last;  // Gregorian years
};

sys_days day_of(const std::string& date) {
  return sys_days{year{std::stoi(date.substr(0, 4))} / std::stoi(date.substr(5, 2)) / std::stoi(date.substr(8, 2))};
}

/// "1985 1" or "1985 2 leap" for the first day of a month; empty for
/// another day.
std::string month_name(Lunisolar calendar, sys_days day) {
  LunarDate date = lunar_date_of(calendar, day);
  if (date.day != 1) return {};
  return std::to_string(date.year) + " " + std::to_string(date.month) + (date.leap ? " leap" : "");
}

/// Each first day of a month in the reference's years, by reference and
/// here: "1985-01-21" to "1985 1" or "1985 2 leap".
void compare_month_starts(const Reference& reference) {
  if (std::string why = missing(reference.package); !why.empty()) GTEST_SKIP() << "skipped: " << why;
  std::vector<std::string> lines = reference_lines(reference.kind, reference.first, reference.last);
  ASSERT_FALSE(lines.empty()) << "node did not list the months of " << reference.package;
  std::map<std::string, std::string> theirs, ours;
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string kind, date;
    int y = 0, month = 0, leap = 0;
    fields >> kind >> date >> y >> month >> leap;
    ASSERT_TRUE(fields && kind == "month") << line;
    theirs[date] = std::to_string(y) + " " + std::to_string(month) + (leap ? " leap" : "");
  }
  for (sys_days day = sys_days{year{reference.first} / 1 / 1}; day <= sys_days{year{reference.last} / 12 / 31};
       day += days{1}) {
    ASSERT_NE(lunar_date_of(reference.calendar, day).day, 0u);
    if (std::string name = month_name(reference.calendar, day); !name.empty()) ours[testing::iso_day(day)] = name;
  }
  std::map<const Difference*, int> used;
  auto differ = [&](const std::string& date, const std::string& their_name, const std::string& our_name) {
    int y = std::stoi(date.substr(0, 4));
    for (const Difference& difference : differences) {
      if (difference.calendar == reference.calendar && y >= difference.first && y <= difference.last) {
        ++used[&difference];
        if (difference.theirs_as) {
          EXPECT_EQ(month_name(*difference.theirs_as, day_of(date)), their_name) << date << ": " << difference.reason;
        }
        return;
      }
    }
    ADD_FAILURE() << reference.package << " " << date << ": " << (their_name.empty() ? "-" : their_name) << ", here "
                  << (our_name.empty() ? "-" : our_name);
  };
  for (const auto& [date, name] : theirs)
    if (!ours.count(date) || ours[date] != name) differ(date, name, ours.count(date) ? ours[date] : "");
  for (const auto& [date, name] : ours)
    if (!theirs.count(date)) differ(date, "", name);
  for (const Difference& difference : differences)
    if (difference.calendar == reference.calendar) {
      EXPECT_EQ(used[&difference], difference.count) << difference.reason;
      std::printf("allowed, %d first days (%d-%d): %s\n", used[&difference], difference.first, difference.last,
                  difference.reason);
    }
  std::printf("%s: %zu months, %d to %d, %zu first days differ\n", reference.package, theirs.size(), reference.first,
              reference.last, [&] {
                std::size_t n = 0;
                for (const auto& [difference, count] : used) n += static_cast<std::size_t>(count);
                return n;
              }());
}

TEST(LunisolarReferences, ChineseAgreesWithLunarJavascript) {
  compare_month_starts({"chinese", "lunar-javascript", Lunisolar::chinese, 1900, 2100});
}

TEST(LunisolarReferences, KoreanAgreesWithKoreanLunarCalendar) {
  // The library's table ends in 2050.
  compare_month_starts({"korean", "korean-lunar-calendar", Lunisolar::korean, 1900, 2050});
}

TEST(LunisolarReferences, VietnameseAgreesWithVnLunar) {
  compare_month_starts({"vietnamese", "@dqcai/vn-lunar", Lunisolar::vietnamese, 1900, 2100});
}

}  // namespace
}  // namespace daygem
