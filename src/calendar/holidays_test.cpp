/*
 * Pins the built-in table through find_holiday: the listed dates give their codes, no other day
 * gives one, and near misses give the empty text. The expected entries are written out a second
 * time here, so a change to the table has to be made in this list as well.
 */
#include "calendar/holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "calendar/date_pieces.h"

namespace daygem {
namespace {

struct Entry {
  const char* date_key;
  const char* code;
};

TEST(Holidays, EveryEntryOfTheTable) {
  const Entry table[] = {
      {"01-01", "NEWY"}, {"01-20", "KING"}, {"02-12", "LINC"}, {"02-14", "VALE"}, {"02-17", "PRES"}, {"02-22", "WASH"},
      {"03-04", "ASHW"}, {"03-17", "STPA"}, {"03-20", "SPRI"}, {"04-01", "FOOL"}, {"04-05", "DLSS"}, {"04-12", "PALM"},
      {"04-17", "GOOD"}, {"04-19", "EAST"}, {"05-10", "MOTH"}, {"05-16", "ARME"}, {"05-25", "MEMO"}, {"06-14", "FLAG"},
      {"06-20", "SUMM"}, {"06-21", "FATH"}, {"07-04", "INDE"}, {"08-07", "LABO"}, {"08-22", "AUTU"}, {"10-12", "COLU"},
      {"10-18", "ZEPH"}, {"10-25", "DLSF"}, {"10-31", "HALL"}, {"11-03", "ELEC"}, {"11-11", "VETS"}, {"11-26", "THAN"},
      {"12-21", "WINT"}, {"12-24", "XMEV"}, {"12-25", "XMAS"}, {"12-31", "NYEV"},
  };
  // With 34 listed dates found here and exactly 34 hits over all days in the next test, no date
  // outside this list can slip in.
  static_assert(std::size(table) == 34);
  for (const Entry& entry : table) EXPECT_EQ(find_holiday(entry.date_key), entry.code) << entry.date_key;
}

TEST(Holidays, OnlyTheTableDatesAreHolidays) {
  int holidays = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      char key[8];
      // The padding matters: January 1 must become 01-01, as 1-1 matches nothing. Each month runs
      // to 31, so impossible days such as 02-30 are tried too.
      std::snprintf(key, sizeof key, "%02d-%02d", month, day);
      if (!find_holiday(key).empty()) ++holidays;
    }
  }
  EXPECT_EQ(holidays, 34);
}

struct DateCase {
  const char* date_text;
  const char* code;
};

TEST(Holidays, FromTheDateText) {
  const DateCase cases[] = {
      {"12-25-1992", "XMAS"}, {"12-31-2024", "NYEV"}, {"01-01-1993", "NEWY"},
      {"04-19-1992", "EAST"}, {"04-19-2025", "EAST"},  // whatever day Easter falls on
      {"08-07-1992", "LABO"}, {"08-22-1992", "AUTU"}, {"09-07-1992", ""},
      {"09-22-1992", ""},  // September is an ordinary month
      {"12-26-1992", ""},
  };
  for (const DateCase& c : cases) {
    // Only the month and day reach the lookup: 12-25-1992 becomes 12-25.
    EXPECT_EQ(find_holiday(split_date(c.date_text).month_day), c.code) << c.date_text;
  }
}

TEST(Holidays, OnlyTheWholeExactKeyMatches) {
  // "12-2" is the start of several keys and "12-255" begins with one, so a comparison by prefix in
  // either direction would fail here.
  const char* near_misses[] = {"12-5", "1-01", "12/25", "12-25 ", " 12-25", "12-2", "12-255", "", "1225"};
  for (const char* month_day : near_misses) EXPECT_EQ(find_holiday(month_day), "") << '"' << month_day << '"';
}

}  // namespace
}  // namespace daygem
