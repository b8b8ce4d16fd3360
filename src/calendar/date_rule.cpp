#include "calendar/date_rule.h"

#include <array>

#include "calendar/date_pieces.h"
#include "calendar/seasons.h"
#include "text/ascii.h"

namespace daygem {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 7> weekday_names = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
constexpr std::array<std::string_view, 12> month_names = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_digit(c) || (ascii_upper(c) >= 'A' && ascii_upper(c) <= 'Z'); }

/// The letters and digits at `at`, in upper case.
std::string word_at(std::string_view text, std::size_t at) {
  std::string word;
  for (; at < text.size() && is_alnum(text[at]); ++at) word += ascii_upper(text[at]);
  return word;
}

std::size_t blank_from(std::string_view text, std::size_t at) {
  while (at < text.size() && !is_blank(text[at])) ++at;
  return at;
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

template <std::size_t N>
std::optional<unsigned> index_of(const std::array<std::string_view, N>& names, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == word) return static_cast<unsigned>(i);
  return std::nullopt;
}

bool ends_day(std::string_view text, std::size_t at) {
  return at == text.size() || is_blank(text[at]) || text.substr(at, 2) == "..";
}

/// The month and day of `written`, a date of no year at `at`, which it moves past them.
bool read_month_day(std::string_view text, std::size_t& at, const WrittenDate& written, DayRule& rule,
                    std::string& error) {
  rule.month = std::chrono::month{written.month};
  rule.day = std::chrono::day{written.day};
  // 2000 is a leap year: 02-29 is a date, only not in every year.
  if (!year_month_day{year{2000}, rule.month, rule.day}.ok()) {
    error = std::string(text.substr(at, written.length)) + " is not a month and day";
    return false;
  }
  at += written.length;
  return true;
}

/// The weekday and month of "N DAY MON" or "LAST DAY MON", from the blank after N.
bool read_weekday_month(std::string_view text, std::size_t& at, DayRule& rule, std::string& error) {
  std::string after = word_at(text, at);
  at = skip_blanks(text, at + after.size());
  std::string weekday = word_at(text, at);
  if (weekday.empty()) {
    error = "a weekday (MON to SUN) must follow " + after;
    return false;
  }
  std::optional<unsigned> w = index_of(weekday_names, weekday);
  if (!w || (at + weekday.size() < text.size() && !is_blank(text[at + weekday.size()]))) {
    error = std::string(text.substr(at, blank_from(text, at) - at)) +
            " is not a weekday: write MON, TUE, WED, "
            "THU, FRI, SAT or SUN";
    return false;
  }
  rule.weekday = std::chrono::weekday{*w};
  at = skip_blanks(text, at + weekday.size());
  std::string month = word_at(text, at);
  if (month.empty()) {
    error = "a month (JAN to DEC) must follow " + weekday;
    return false;
  }
  std::optional<unsigned> m = index_of(month_names, month);
  if (!m) {
    error = month + " is not a month: write JAN, FEB, ... DEC";
    return false;
  }
  rule.month = std::chrono::month{*m + 1};
  at += month.size();
  return true;
}

/// "BEFORE 05-25" or "AFTER 06-18", from the blank after the weekday of "MON BEFORE 05-25".
bool read_weekday_anchor(std::string_view text, std::size_t& at, DayRule& rule, std::string& error) {
  std::string weekday = word_at(text, at);
  rule.weekday = std::chrono::weekday{*index_of(weekday_names, weekday)};
  at = skip_blanks(text, at + weekday.size());
  std::string side = word_at(text, at);
  if (side != "BEFORE" && side != "AFTER") {
    error = "BEFORE or AFTER must follow " + weekday + ", as in " + weekday + " BEFORE 05-25";
    return false;
  }
  rule.kind = side == "BEFORE" ? DayRule::Kind::weekday_before : DayRule::Kind::weekday_after;
  at = skip_blanks(text, at + side.size());
  const std::optional<WrittenDate> written = written_date_at(text, at);
  if (!written || written->year) {
    error = "a date MM-DD must follow " + side + ", as in " + weekday + " " + side + " 05-25";
    return false;
  }
  return read_month_day(text, at, *written, rule, error);
}

/// A date of a year, "2026-03-14", at `at`, which it moves past it.
bool read_one_off(std::string_view text, std::size_t& at, const WrittenDate& written, DayRule& rule,
                  std::string& error) {
  rule.kind = DayRule::Kind::one_off;
  std::string_view date = text.substr(at, written.length);
  if (*written.year < first_year) {
    error = "the year of " + std::string(date) + " is not one of " + std::to_string(first_year) + " to " +
            std::to_string(last_year);
    return false;
  }
  rule.year = year{*written.year};
  rule.month = std::chrono::month{written.month};
  rule.day = std::chrono::day{written.day};
  if (!year_month_day{rule.year, rule.month, rule.day}.ok()) {
    error = std::string(date) + " is not a day of the calendar";
    return false;
  }
  at += written.length;
  return true;
}

/// "EQUINOX MAR" or "SOLSTICE JUN", `word` being the first of them at `at`.
bool read_season(std::string_view text, std::size_t& at, const std::string& word, DayRule& rule, std::string& error) {
  // The four moments, each named as sysops name it.
  const bool equinox = word == "EQUINOX";
  at = skip_blanks(text, at + word.size());
  std::string month = word_at(text, at);
  std::optional<unsigned> m = index_of(month_names, month);
  bool fits = m && (equinox ? (*m == 2 || *m == 8) : (*m == 5 || *m == 11));
  if (!fits) {
    error = equinox ? "EQUINOX takes MAR or SEP, as in EQUINOX MAR" : "SOLSTICE takes JUN or DEC, as in SOLSTICE JUN";
    return false;
  }
  rule.kind = DayRule::Kind::season;
  rule.month = std::chrono::month{*m + 1};
  at += month.size();
  return true;
}

/// "ORTHODOX EASTER", from ORTHODOX at `at`.
bool read_orthodox_easter(std::string_view text, std::size_t& at, DayRule& rule, std::string& error) {
  at = skip_blanks(text, at + 8);
  if (word_at(text, at) != "EASTER") {
    error = "EASTER must follow ORTHODOX, as in ORTHODOX EASTER-2";
    return false;
  }
  rule.kind = DayRule::Kind::orthodox_easter;
  at += 6;
  return true;
}

/// "N DAY MON", `number` being the N at `at`.
bool read_nth_weekday(std::string_view text, std::size_t& at, const std::string& number, DayRule& rule,
                      std::string& error) {
  if (number.size() != 1 || number[0] < '1' || number[0] > '5') {
    error = "the weekday's number is 1 to 5 or LAST, not " + number;
    return false;
  }
  rule.kind = DayRule::Kind::nth_weekday;
  rule.nth = static_cast<unsigned>(number[0] - '0');
  return read_weekday_month(text, at, rule, error);
}

/// The "+N" or "-N" days after a day's rule, where there is one at `at`.
bool read_offset(std::string_view text, std::size_t& at, DayRule& rule, std::string& error) {
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return true;
  char sign = text[at++];
  std::size_t digits = at;
  int days = 0;
  for (; at < text.size() && is_digit(text[at]); ++at)
    if (days <= max_offset) days = days * 10 + (text[at] - '0');
  if (at == digits) {
    error = std::string("a number of days must follow ") + sign + ", as in EASTER-2";
    return false;
  }
  if (days > max_offset) {
    error = "an offset is at most " + std::to_string(max_offset) + " days, not " +
            std::string(text.substr(digits, at - digits));
    return false;
  }
  rule.offset = sign == '-' ? -days : days;
  return true;
}

std::optional<DayRule> read_day(std::string_view text, std::size_t& at, std::string& error) {
  const std::size_t start = at;
  auto not_a_date = [&] {
    error = std::string(text.substr(start, blank_from(text, at) - start)) +
            " is not a date: write MM-DD, YYYY-MM-DD, N DAY MON, LAST DAY MON, DAY BEFORE MM-DD, "
            "DAY AFTER MM-DD, EASTER, ORTHODOX EASTER, EQUINOX MAR or SOLSTICE JUN";
    return std::nullopt;
  };
  DayRule rule;
  std::string word = word_at(text, at);
  bool word_alone = at + word.size() == text.size() || is_blank(text[at + word.size()]);
  const std::optional<WrittenDate> written = written_date_at(text, at);
  bool read = true;
  if (written && !written->year) {
    read = read_month_day(text, at, *written, rule, error);
  } else if (written) {
    read = read_one_off(text, at, *written, rule, error);
  } else if (index_of(weekday_names, word) && word_alone) {
    read = read_weekday_anchor(text, at, rule, error);
  } else if (word == "EASTER") {
    rule.kind = DayRule::Kind::easter;
    at += word.size();
  } else if ((word == "EQUINOX" || word == "SOLSTICE") && word_alone) {
    read = read_season(text, at, word, rule, error);
  } else if (word == "ORTHODOX" && word_alone) {
    read = read_orthodox_easter(text, at, rule, error);
  } else if (word == "LAST") {
    rule.kind = DayRule::Kind::last_weekday;
    read = read_weekday_month(text, at, rule, error);
  } else if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos && word_alone) {
    read = read_nth_weekday(text, at, word, rule, error);
  } else {
    return not_a_date();
  }
  if (!read || !read_offset(text, at, rule, error)) return std::nullopt;
  if (!ends_day(text, at)) return not_a_date();
  return rule;
}

}  // namespace

year_month_day easter_sunday(year y) {
  // The anonymous Gregorian computus (Meeus, Jones, Butcher).
  const int n = static_cast<int>(y);
  const int a = n % 19, b = n / 100, c = n % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month_and_day = h + l - 7 * m + 114;
  return {y, month{static_cast<unsigned>(month_and_day / 31)}, day{static_cast<unsigned>(month_and_day % 31 + 1)}};
}

year_month_day orthodox_easter_sunday(year y) {
  // Meeus's Julian computus, then the days the Julian calendar has fallen
  // behind by that March.
  const int n = static_cast<int>(y);
  const int a = n % 4, b = n % 7, c = n % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  const int month_and_day = d + e + 114;
  const year_month_day julian{y, month{static_cast<unsigned>(month_and_day / 31)},
                              day{static_cast<unsigned>(month_and_day % 31 + 1)}};
  return year_month_day{sys_days{julian} + days{n / 100 - n / 400 - 2}};
}

std::optional<sys_days> day_in(const DayRule& rule, year y, Clock* zone) {
  std::optional<sys_days> base;
  switch (rule.kind) {
    case DayRule::Kind::month_day: {
      year_month_day date{y, rule.month, rule.day};
      if (date.ok()) base = sys_days{date};
      break;
    }
    case DayRule::Kind::nth_weekday: {
      year_month_weekday date{y, rule.month, rule.weekday[rule.nth]};
      if (date.ok()) base = sys_days{date};
      break;
    }
    case DayRule::Kind::last_weekday:
      base = sys_days{year_month_weekday_last{y, rule.month, rule.weekday[last]}};
      break;
    case DayRule::Kind::easter:
      // The computus counts from year 1.
      if (static_cast<int>(y) >= 1) base = sys_days{easter_sunday(y)};
      break;
    case DayRule::Kind::season: {
      const Season season = static_cast<Season>((static_cast<unsigned>(rule.month) - 3) / 3);
      const sys_seconds moment = season_start(season, y);
      const local_seconds local = zone ? zone->local_time(moment) : local_seconds{moment.time_since_epoch()};
      base = sys_days{floor<days>(local).time_since_epoch()};
      break;
    }
    case DayRule::Kind::one_off:
      // Its offset may carry it into another year: it has but the one day.
      base = sys_days{year_month_day{rule.year, rule.month, rule.day}};
      break;
    case DayRule::Kind::orthodox_easter:
      if (static_cast<int>(y) >= 1) base = sys_days{orthodox_easter_sunday(y)};
      break;
    case DayRule::Kind::weekday_before:
    case DayRule::Kind::weekday_after: {
      year_month_day anchor{y, rule.month, rule.day};
      if (!anchor.ok()) break;
      // Strictly before or after: the anchor itself never counts.
      if (rule.kind == DayRule::Kind::weekday_before) {
        sys_days from = sys_days{anchor} - days{1};
        base = from - (weekday{from} - rule.weekday);
      } else {
        sys_days from = sys_days{anchor} + days{1};
        base = from + (rule.weekday - weekday{from});
      }
      break;
    }
  }
  if (!base) return std::nullopt;
  sys_days moved = *base + days{rule.offset};
  if (year_month_day{moved}.year() != y) return std::nullopt;
  return moved;
}

std::optional<DaySpan> span_in(const DateRule& rule, year y, Clock* zone) {
  auto one_off = [](const DayRule& day) { return day.kind == DayRule::Kind::one_off; };
  if (one_off(rule.first) && rule.last && one_off(*rule.last)) {
    // A board's event over the new year: each year takes its part.
    auto whole = [](const DayRule& day) {
      return sys_days{year_month_day{day.year, day.month, day.day}} + days{day.offset};
    };
    sys_days first = std::max(whole(rule.first), sys_days{y / January / 1});
    sys_days last = std::min(whole(*rule.last), sys_days{y / December / 31});
    if (last < first) return std::nullopt;
    return DaySpan{first, last};
  }
  std::optional<sys_days> first = day_in(rule.first, y, zone);
  std::optional<sys_days> last = rule.last ? day_in(*rule.last, y, zone) : first;
  if (!first || !last || *last < *first) return std::nullopt;
  return DaySpan{*first, *last};
}

RuleFate rule_fate(const DateRule& rule) {
  // The Gregorian calendar repeats every 400 years; Easter doesn't.
  // The seasons nearly do, their dates UTC's here: four centuries tell.
  auto easter = [](const DayRule& day) {
    return day.kind == DayRule::Kind::easter || day.kind == DayRule::Kind::orthodox_easter;
  };
  bool any_easter = easter(rule.first) || (rule.last && easter(*rule.last));
  int from = any_easter ? first_year : 2000;
  int to = any_easter ? last_year : 2399;
  // A one-off day falls in its own year, or in one beside it by its offset.
  auto one_off = [](const DayRule& day) { return day.kind == DayRule::Kind::one_off; };
  if (one_off(rule.first) || (rule.last && one_off(*rule.last))) {
    const DayRule& fixed = one_off(rule.first) ? rule.first : *rule.last;
    from = std::max(first_year, static_cast<int>(fixed.year) - 1);
    to = std::min(last_year, static_cast<int>(rule.last && one_off(*rule.last) ? rule.last->year : fixed.year) + 1);
  }
  // Reversed: both ends have a day in some year, and in each such year the
  // wrong way round.
  bool both_ends = false;
  for (int n = from; n <= to; ++n) {
    year y{n};
    if (span_in(rule, y)) return RuleFate::falls;
    if (rule.is_range() && day_in(rule.first, y) && day_in(*rule.last, y)) both_ends = true;
  }
  return both_ends ? RuleFate::reversed : RuleFate::never;
}

std::optional<DateRule> read_date_rule(std::string_view text, std::size_t& at, std::string& error) {
  const std::size_t start = at;
  std::optional<DayRule> first = read_day(text, at, error);
  if (!first) return std::nullopt;
  DateRule rule{*first, std::nullopt};
  if (text.substr(at, 2) != "..") return rule;
  at += 2;
  if (at == text.size() || is_blank(text[at])) {
    error = "a date must follow .. directly, as in 12-01..12-24";
    return std::nullopt;
  }
  std::optional<DayRule> last = read_day(text, at, error);
  if (!last) return std::nullopt;
  if (text.substr(at, 2) == "..") {
    error = "a range has one .., between its first and its last day";
    return std::nullopt;
  }
  rule.last = *last;
  bool one_offs = first->kind == DayRule::Kind::one_off && last->kind == DayRule::Kind::one_off;
  if (one_offs && sys_days{year_month_day{last->year, last->month, last->day}} + days{last->offset} <
                      sys_days{year_month_day{first->year, first->month, first->day}} + days{first->offset}) {
    error = "the range " + std::string(text.substr(start, at - start)) + " ends before it starts";
    return std::nullopt;
  }
  // Two fixed dates are in the wrong order in every year.
  bool fixed = first->kind == DayRule::Kind::month_day && last->kind == DayRule::Kind::month_day &&
               first->offset == 0 && last->offset == 0;
  if (fixed && (last->month < first->month || (last->month == first->month && last->day < first->day))) {
    std::string range(text.substr(start, at - start));
    error = "the range " + range +
            " ends before it starts: a range stays within its year (for one over the new "
            "year, write two lines, " +
            range.substr(0, 5) + "..12-31 and 01-01.." + range.substr(7, 5) + ")";
    return std::nullopt;
  }
  return rule;
}

}  // namespace daygem
