#include "calendar/date_pieces.h"

#include <gtest/gtest.h>

#include <optional>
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

// One reading of a written date for the options, DAYGEM.HOL and the clock:
// its shape alone, where it ends, and the year last only where asked for.
TEST(DatePieces, WrittenDateIsReadByItsShape) {
  struct Case {
    std::string text;
    std::size_t at;
    bool year_last;
    std::optional<WrittenDate> date;
  } cases[] = {
      {"12-25", 0, false, WrittenDate{12, 25, std::nullopt, 5}},
      {"2027-12-25", 0, false, WrittenDate{12, 25, 2027, 10}},
      {"12-25-2027", 0, true, WrittenDate{12, 25, 2027, 10}},
      // Without the year last, the date ends at the hyphen: DAYGEM.HOL reads an offset there.
      {"12-25-2027", 0, false, WrittenDate{12, 25, std::nullopt, 5}},
      {"XMAS 12-25..12-26", 5, false, WrittenDate{12, 25, std::nullopt, 5}},
      {"EASTER 04-01+3", 7, false, WrittenDate{4, 1, std::nullopt, 5}},
      {"13-45", 0, false, WrittenDate{13, 45, std::nullopt, 5}},  // judged by the reader
      {"0999-02-30", 0, false, WrittenDate{2, 30, 999, 10}},
      {"12-25X", 0, false, std::nullopt},
      {"12-251", 0, false, std::nullopt},
      {"2027-12-25A", 0, false, std::nullopt},
      {"12-25-202", 0, true, WrittenDate{12, 25, std::nullopt, 5}},
      {"1-25", 0, false, std::nullopt},
      {"12/25", 0, false, std::nullopt},
      {"12-2", 0, false, std::nullopt},
      {"", 0, false, std::nullopt},
      {"12-25", 9, false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<WrittenDate> date = written_date_at(c.text, c.at, c.year_last);
    ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
    if (!date) continue;
    EXPECT_EQ(date->month, c.date->month) << c.text;
    EXPECT_EQ(date->day, c.date->day) << c.text;
    EXPECT_EQ(date->year, c.date->year) << c.text;
    EXPECT_EQ(date->length, c.date->length) << c.text;
  }
  EXPECT_EQ(written_year("1993"), 1993);
  EXPECT_EQ(written_year("0000"), 0);
  for (const char* text : {"993", "19934", "+993", "199a", ""}) EXPECT_EQ(written_year(text), std::nullopt) << text;
  EXPECT_EQ(written_date_year("0999-1x-25"), 999);
  EXPECT_EQ(written_date_year("1x-25-0999"), 999);
  EXPECT_EQ(written_date_year("12-25-2027"), 2027);
  EXPECT_EQ(written_date_year("12-25"), std::nullopt);
}

}  // namespace
}  // namespace daygem
