// The Hebrew, Islamic and Persian calendars against the npm libraries:
// @hebcal/core, @umalqura/core, jalaali-js and date-holidays (its Saudi
// Eids and Iran's Nowruz), and the Umm al-Qura table against the one it was
// copied from, hijri-converter's. Every day they disagree on is listed below with
// its reason; any other fails, and so does a listed one that agrees now.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "calendar/date_pieces.h"
#include "calendar/other_calendars.h"
#include "support/command_output.h"
#include "support/iso_day.h"

namespace daygem {
namespace {

using namespace std::chrono;

std::string reference_lines() {
  std::string command = "node " DAYGEM_TEST_SOURCE "/npm/other_calendars.mjs " DAYGEM_NPM_DIR;
  return testing::command_output(command).value_or("");
}

/// The days the references give otherwise, by what they date and its
/// years, how many, and why.
struct KnownDifferences {
  std::string_view what;
  int from;
  int to;
  std::size_t count;
  std::string_view why;
};
constexpr KnownDifferences known_differences[] = {
    {"ISLAMIC", 1343, 1401, 312,
     "@umalqura/core keeps the table of .NET's UmAlQuraCalendar, which before 1402 AH gives months a day or two "
     "from the printed Umm al-Qura calendars that van Gent compiled; we follow the printed ones, and "
     "date-holidays' Saudi Eids of 1390 to 1401 agree with them"},
    {"PERSIAN", 1701, 1701, 1,
     "the March equinox of 2322 falls within a minute of noon in Tehran: the astronomical rule, which we follow, "
     "starts 1701 the day after, jalaali-js's arithmetic one on the day"},
};

TEST(OtherCalendarReferences, AgreeWithTheLibraries) {
  if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "skipped: node is not installed";
  for (const char* package :
       {"@hebcal/core", "@umalqura/core", "@tabby_ai/hijri-converter", "jalaali-js", "date-holidays"})
    if (!std::filesystem::exists(std::string(DAYGEM_NPM_DIR "/node_modules/") + package + "/package.json"))
      GTEST_SKIP() << "skipped: " << package << " is not installed in " DAYGEM_NPM_DIR " (make test installs it)";
  std::istringstream lines(reference_lines());
  std::map<std::string, std::string> differences;
  std::map<std::string, int> compared;
  auto compare = [&](const std::string& what, std::optional<sys_days> ours, const std::string& theirs) {
    ++compared[what.substr(0, what.find(' '))];
    std::string mine = ours ? testing::iso_day(*ours) : "none";
    if (mine != theirs) differences[what] = "ours " + mine + ", the reference's " + theirs;
  };
  auto day_of = [](CalendarId id, int y, unsigned month, bool leap, unsigned day) {
    return other_calendar(id).day_of(y, month, leap, day);
  };
  std::string kind;
  while (lines >> kind) {
    if (kind == "M") {
      std::string name, date;
      int y = 0;
      unsigned month = 0, leap = 0;
      lines >> name >> y >> month >> leap >> date;
      CalendarId id = name == "HEBREW"                        ? CalendarId::hebrew
                      : name == "ISLAMIC" || name == "COPIED" ? CalendarId::islamic
                                                              : CalendarId::persian;
      compare(name + " " + std::to_string(y) + "-" + std::to_string(month) + (leap ? "L" : ""),
              day_of(id, y, month, leap != 0, 1), date);
    } else {
      std::string name, date;
      int y = 0;
      lines >> name >> y >> date;
      const std::string what = name + " " + std::to_string(y);
      if (name == "ROSH") compare(what, day_of(CalendarId::hebrew, y, 7, false, 1), date);
      if (name == "PESACH") compare(what, day_of(CalendarId::hebrew, y, 1, false, 15), date);
      if (name == "HANUKKAH") compare(what, day_of(CalendarId::hebrew, y, 9, false, 25), date);
      if (name == "NOWRUZ") compare(what, day_of(CalendarId::persian, y, 1, false, 1), date);
      if (name == "EIDFITR" || name == "EIDADHA") {
        // Of the Gregorian year: the Islamic year whose eve of Eid falls in it.
        const sys_days theirs = sys_days{
            *calendar_date(date.substr(5, 2) + "-" + date.substr(8, 2), date.substr(0, 4))};
        const int hijri = other_calendar(CalendarId::islamic).date_of(theirs).year;
        std::optional<sys_days> eve = name == "EIDFITR" ? day_of(CalendarId::islamic, hijri, 9, false, 1)
                                                        : day_of(CalendarId::islamic, hijri, 12, false, 9);
        if (eve && name == "EIDFITR") *eve += days{29};
        compare(what + " (" + std::to_string(hijri) + ")", eve, date);
      }
    }
  }
  ASSERT_FALSE(compared.empty()) << "node listed no dates";
  for (const auto& [what, count] : compared) std::printf("compared %s: %d\n", what.c_str(), count);
  std::map<const KnownDifferences*, std::size_t> counted;
  for (const auto& [what, how] : differences) {
    const std::string name = what.substr(0, what.find(' '));
    const int of_year = std::atoi(what.c_str() + name.size() + 1);
    const KnownDifferences* known = nullptr;
    for (const KnownDifferences& group : known_differences)
      if (group.what == name && of_year >= group.from && of_year <= group.to) known = &group;
    EXPECT_TRUE(known) << "a new difference: " << what << ": " << how;
    if (known) ++counted[known];
  }
  for (const KnownDifferences& group : known_differences)
    EXPECT_EQ(counted[&group], group.count)
        << group.what << " " << group.from << " to " << group.to << ": " << group.why;
  std::printf("differences: %zu\n", differences.size());
}

}  // namespace
}  // namespace daygem
