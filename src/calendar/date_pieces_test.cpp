/*
 * Checks how a clock text is cut into month and day, year, day digits and month name. pieces_of
 * runs split_date and hands its month_day on to day_text and month_name, so a table row tests the
 * whole chain, and short or odd texts show what passes down it. The other tests go through the
 * twelve names and a month number that is too high.
 */
#include "calendar/date_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace daygem {
namespace {

struct Case {
  std::string date_text;
  std::string month_day;
  std::string year_text;
  std::string day_text;
  std::string month_name;
};

Case pieces_of(const std::string& date_text) {
  DatePieces pieces = split_date(date_text);
  return {date_text, pieces.month_day, pieces.year_text, day_text(pieces.month_day), month_name(pieces.month_day)};
}

TEST(DatePieces, CutsTheDateText) {
  // In these rows month_day is at most the first five characters and year_text at most the last
  // four, so in short texts they overlap: 1-5-92 gives 1-5-9 and 5-92, and day_text takes what
  // stands from the fourth character, -9.
  const Case cases[] = {
      {"12-25-1992", "12-25", "1992", "25", "DECEMBER"},
      {"03-01-1992", "03-01", "1992", "01", "MARCH"},  // the leading zero stays
      {"01-31-2024", "01-31", "2024", "31", "JANUARY"},
      {"09-07-1993", "09-07", "1993", "07", "SEPTEMBER"},
      {"10-05-2000", "10-05", "2000", "05", "OCTOBER"},
      {"11-30-1999", "11-30", "1999", "30", "NOVEMBER"},
      // Month digits that name no month leave the name empty.
      {"00-10-1992", "00-10", "1992", "10", ""},
      {"13-01-1992", "13-01", "1992", "01", ""},
      {"AB-01-1992", "AB-01", "1992", "01", ""},
      {"-1-01-1992", "-1-01", "1992", "01", ""},
      {".5-01-1992", ".5-01", "1992", "01", ""},
      // The month is the value of a leading number: blanks before it, anything after it.
      {" 2-05-1992", " 2-05", "1992", "05", "FEBRUARY"},
      {"1--05-1992", "1--05", "1992", "05", "JANUARY"},
      {"+3-05-1992", "+3-05", "1992", "05", "MARCH"},
      // Short or odd texts give what they hold, never more.
      {"1-5-92", "1-5-9", "5-92", "-9", "JANUARY"},
      {"12-25", "12-25", "2-25", "25", "DECEMBER"},
      {"7-4", "7-4", "7-4", "", "JULY"},
      {"4", "4", "4", "", "APRIL"},
      {"", "", "", "", ""},
      {"12-25-19922", "12-25", "9922", "25", "DECEMBER"},
  };
  for (const Case& c : cases) {
    // The trace puts the row's text into a failure message, since the same four checks serve every
    // row.
    SCOPED_TRACE("date text \"" + c.date_text + "\"");
    Case state = pieces_of(c.date_text);
    EXPECT_EQ(state.month_day, c.month_day);
    EXPECT_EQ(state.year_text, c.year_text);
    EXPECT_EQ(state.day_text, c.day_text);
    EXPECT_EQ(state.month_name, c.month_name);
  }
}

TEST(DatePieces, EveryMonthHasItsName) {
  const char* names[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  for (int month = 1; month <= 12; ++month) {
    // Months 1 to 9 need the zero to keep the hyphen in third place.
    std::string date_text = (month < 10 ? "0" : "") + std::to_string(month) + "-15-1992";
    EXPECT_EQ(pieces_of(date_text).month_name, names[month - 1]) << date_text;
  }
}

TEST(DatePieces, UnknownMonthHasNoName) { EXPECT_EQ(month_name(split_date("99-01-1992").month_day), ""); }

}  // namespace
}  // namespace daygem
