#include "calendar/date_pieces.h"

#include <algorithm>
#include <array>
#include <string>

namespace daygem {

namespace {

constexpr std::array<std::string_view, 12> month_names = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

// The value of the text's leading number, the way BASIC's VAL reads it: blanks, tabs and
// line feeds skipped, an optional sign, then digits up to the first other character.
// No digits gives 0, so " 2" is 2, "1-" is 1 and "-1" is -1.
long leading_number(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long value = 0;
  // Only a few characters ever come in; the bound keeps a long text from overflowing.
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 100000; ++at) {
    value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

void split_date(std::string_view date_text, RunState& state) {
  // A short date text gives what it has rather than reading past its end.
  state.month_day = std::string(date_text.substr(0, 5));
  std::size_t year_length = std::min<std::size_t>(4, date_text.size());
  state.year_text = std::string(date_text.substr(date_text.size() - year_length));
}

void name_month(RunState& state) {
  long month = leading_number(std::string_view(state.month_day).substr(0, 2));
  if (month >= 1 && month <= 12) state.month_name = std::string(month_names[month - 1]);
}

void take_day(RunState& state) {
  std::string_view month_day = state.month_day;
  state.day_text = month_day.size() > 3 ? std::string(month_day.substr(3, 2)) : std::string();
}

}  // namespace daygem
