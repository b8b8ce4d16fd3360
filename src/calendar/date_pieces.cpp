#include "calendar/date_pieces.h"

#include <algorithm>
#include <array>
#include <cstdio>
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

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int digits_value(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<WrittenDate> written_date_at(std::string_view text, std::size_t at, bool year_last) {
  const std::string_view rest = at <= text.size() ? text.substr(at) : std::string_view();
  auto digits_at = [&](std::size_t from, std::size_t count) {
    return rest.size() >= from + count && all_digits(rest.substr(from, count));
  };
  auto month_day_at = [&](std::size_t from) {
    return digits_at(from, 2) && rest[from + 2] == '-' && digits_at(from + 3, 2);
  };
  auto ends_at = [&](std::size_t end) {
    if (end == rest.size()) return true;
    const char c = rest[end];
    return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  };
  WrittenDate date;
  std::size_t month_at = 0;
  if (digits_at(0, 4) && rest.size() > 4 && rest[4] == '-' && month_day_at(5) && ends_at(10)) {
    date.year = digits_value(rest.substr(0, 4));
    month_at = 5;
    date.length = 10;
  } else if (year_last && month_day_at(0) && rest.size() > 5 && rest[5] == '-' && digits_at(6, 4) && ends_at(10)) {
    date.year = digits_value(rest.substr(6, 4));
    date.length = 10;
  } else if (month_day_at(0) && ends_at(5)) {
    date.length = 5;
  } else {
    return std::nullopt;
  }
  date.month = static_cast<unsigned>(digits_value(rest.substr(month_at, 2)));
  date.day = static_cast<unsigned>(digits_value(rest.substr(month_at + 3, 2)));
  return date;
}

std::optional<int> written_year(std::string_view text) {
  if (text.size() != 4 || !all_digits(text)) return std::nullopt;
  return digits_value(text);
}

std::optional<int> written_date_year(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  if (text[4] == '-')
    if (std::optional<int> year = written_year(text.substr(0, 4))) return year;
  if (text[2] == '-' && text[5] == '-') return written_year(text.substr(6));
  return std::nullopt;
}

DatePieces split_date(std::string_view date_text) {
  // A short date text gives what it has rather than reading past its end.
  std::size_t year_length = std::min<std::size_t>(4, date_text.size());
  return {std::string(date_text.substr(0, 5)), std::string(date_text.substr(date_text.size() - year_length))};
}

std::string month_name(std::string_view month_day) {
  long month = leading_number(month_day.substr(0, 2));
  return month >= 1 && month <= 12 ? std::string(month_names[month - 1]) : std::string();
}

std::string day_text(std::string_view month_day) {
  return month_day.size() > 3 ? std::string(month_day.substr(3, 2)) : std::string();
}

std::optional<std::chrono::year_month_day> calendar_date(std::string_view month_day, std::string_view year_text) {
  const std::optional<WrittenDate> written = written_date_at(month_day);
  const std::optional<int> year = written_year(year_text);
  if (!written || written->year || written->length != month_day.size() || !year) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{written->month},
                                   std::chrono::day{written->day}};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string month_day_text(std::chrono::year_month_day date) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u-%02u", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string date_text(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return text;
}

}  // namespace daygem
