#include "calendar/year_holidays.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/date_pieces.h"
#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

using namespace std::chrono;

/// "MM-DD CODE origin [hidden] screens..." for each entry.
std::vector<std::string> listed(const std::vector<YearHoliday>& holidays) {
  std::vector<std::string> lines;
  for (const YearHoliday& h : holidays) {
    static const char* origins[] = {"table", "file", "moved", "named"};
    std::string line = month_day_text(h.date) + " " + h.code + " " + origins[static_cast<int>(h.origin)];
    if (!h.shown) line += " hidden";
    for (const std::string& screen : h.screens) line += " " + screen;
    lines.push_back(line);
  }
  return lines;
}

TEST(YearHolidays, TheTableAlone) {
  MemoryFileSystem files;
  std::vector<YearHoliday> holidays = year_holidays(files, year{2026});
  ASSERT_EQ(holidays.size(), 34u);
  EXPECT_EQ(listed(holidays).front(), "01-01 NEWY table NEWY.BBS");
  EXPECT_EQ(holidays.front().name, "New Year's Day");
  EXPECT_EQ(listed(holidays).back(), "12-31 NYEV table NYEV.BBS");
  EXPECT_EQ(holidays[24].code, "ZEPH");
  EXPECT_EQ(holidays[24].name, "");
}

TEST(YearHolidays, WithTheBoardsFile) {
  MemoryFileSystem files;
  files.files["DAYGEM.HOL"] =
      "EAST EASTER\r\nADVE 12-22..12-25 ADVE1.BBS ADVE2.BBS\r\nXMAS OFF\r\nNEWY OFF\r\nNYEV OFF\r\n"
      "WINT OFF\r\n";
  std::vector<std::string> lines = listed(year_holidays(files, year{2026}));
  ASSERT_GE(lines.size(), 5u);
  // The moved Easter meets the table's DLSS in 2026: the file's line wins.
  EXPECT_EQ(lines[9], "04-05 EAST moved EAST.BBS");
  EXPECT_EQ(lines[10], "04-05 DLSS table hidden DLSS.BBS");
  const std::vector<std::string> december(lines.end() - 5, lines.end());
  EXPECT_EQ(december, (std::vector<std::string>{
                          "12-22 ADVE file ADVE1.BBS ADVE2.BBS",
                          "12-23 ADVE file ADVE1.BBS ADVE2.BBS",
                          "12-24 XMEV table XMEV.BBS",
                          "12-24 ADVE file hidden ADVE1.BBS ADVE2.BBS",
                          "12-25 ADVE file ADVE1.BBS ADVE2.BBS",
                      }));
}

// A line on the table's own fixed day moves nothing: it names the screens.
TEST(YearHolidays, ALineOnTheTablesDayNamesItsScreens) {
  const struct {
    const char* line;
    HolidayOrigin origin;
  } cases[] = {
      {"XMAS 12-25 XMAS1.BBS", HolidayOrigin::named},
      {"EAST 04-19", HolidayOrigin::named},  // the table's fixed date, not Easter's
      {"EAST EASTER", HolidayOrigin::moved},
      {"XMAS 12-24", HolidayOrigin::moved},
      {"XMAS 12-24+1", HolidayOrigin::moved},
      {"XMAS 12-25..12-26", HolidayOrigin::moved},
      // On its day in some years only: moved.
      {"XMAS 12-25 MOVE SUN+1", HolidayOrigin::moved},
      {"XMAS 12-25 IF FRI ELSE 12-24", HolidayOrigin::moved},
      {"NEWY BETWEEN", HolidayOrigin::moved},
      {"ANNI 06-01", HolidayOrigin::file},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.files["DAYGEM.HOL"] = std::string(c.line) + "\r\n";
    HolidayCalendar calendar = board_calendar(files);
    const Holiday& holiday = calendar.holidays.back();
    EXPECT_EQ(holiday.line, 1) << c.line;
    EXPECT_EQ(static_cast<int>(origin_of(holiday)), static_cast<int>(c.origin)) << c.line;
  }
}

}  // namespace
}  // namespace daygem
