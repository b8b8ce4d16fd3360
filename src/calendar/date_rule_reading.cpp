// The written rules of DAYGEM.HOL's dates: a day, or a range of two, with
// what a sysop wrote wrong said in words.
#include <algorithm>
#include <array>

#include "calendar/date_pieces.h"
#include "calendar/date_rule.h"
#include "calendar/other_calendars.h"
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

/// The place in other_calendars() of the calendar `word` names.
std::optional<std::size_t> calendar_named(std::string_view word) {
  std::span<const OtherCalendar> calendars = other_calendars();
  for (std::size_t i = 0; i < calendars.size(); ++i)
    if (calendars[i].name == word) return i;
  return std::nullopt;
}

const CalendarMonth* month_of(const OtherCalendar& calendar, std::string_view word) {
  for (const CalendarMonth& month : calendar.months)
    if (month.word == word) return &month;
  return nullptr;
}

/// The calendar whose month `word` is: `named`'s where it is one of its,
/// else the first whose month words alone name it.
std::optional<std::size_t> calendar_of_month(std::string_view word, std::optional<std::size_t> named) {
  std::span<const OtherCalendar> calendars = other_calendars();
  if (named && month_of(calendars[*named], word)) return named;
  for (std::size_t i = 0; i < calendars.size(); ++i)
    if (calendars[i].months_name_it && month_of(calendars[i], word)) return i;
  return std::nullopt;
}

/// Whether `number`, a word at `at`, is the day of "15 NISAN": a month of
/// another calendar follows it.
bool starts_other_date(std::string_view text, std::size_t at, const std::string& number,
                       std::optional<std::size_t> named) {
  return calendar_of_month(word_at(text, skip_blanks(text, at + number.size())), named).has_value();
}

/// "15 NISAN", the day at `at`; `named`: the calendar a word before it
/// names, or the first end's of a range.
bool read_other_date(std::string_view text, std::size_t& at, std::optional<std::size_t> named, bool must, DayRule& rule,
                     std::string& error) {
  std::string number = word_at(text, at);
  const std::string calendar_word = named ? std::string(other_calendars()[*named].name) : std::string();
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    error = "a day and a month must follow " + calendar_word + ", as in " + calendar_word + " 1 " +
            std::string(other_calendars()[named.value_or(0)].months.front().word);
    return false;
  }
  at = skip_blanks(text, at + number.size());
  std::string month = word_at(text, at);
  std::optional<std::size_t> calendar = calendar_of_month(month, named);
  if (!calendar || (must && calendar != named)) {
    const OtherCalendar& of = other_calendars()[named.value_or(0)];
    std::string months;
    for (const CalendarMonth& known : of.months) {
      if (&known != &of.months.front() && known.month == (&known - 1)->month && known.leap == (&known - 1)->leap)
        continue;
      months += (months.empty() ? "" : ", ") + std::string(known.word);
    }
    error = (month.empty() ? std::string("nothing") : month) + " is not a month of the " + std::string(of.name) +
            " calendar: write " + months;
    return false;
  }
  const OtherCalendar& of = other_calendars()[*calendar];
  const CalendarMonth& known = *month_of(of, month);
  const int day = number.size() > 2 ? 0 : std::stoi(number);
  if (day < 1 || day > 30) {
    error = "a month of the " + std::string(of.name) + " calendar has days 1 to 30, not " + number;
    return false;
  }
  rule.kind = DayRule::Kind::other_date;
  rule.calendar = *calendar;
  rule.month = std::chrono::month{known.month};
  rule.leap = known.leap;
  rule.day = std::chrono::day{static_cast<unsigned>(day)};
  at += month.size();
  return true;
}

/// Whether the calendar at `index` numbers its months rather than naming
/// them: the lunisolar ones, "CHINESE 08-15".
bool numbers_months(std::optional<std::size_t> index) { return index && other_calendars()[*index].months.empty(); }

/// "01-01" or "LEAP 04-15" at `at`, a date of the calendar at `index`.
bool read_numbered_date(std::string_view text, std::size_t& at, std::size_t index, DayRule& rule, std::string& error) {
  const std::string name(other_calendars()[index].name);
  const bool leap = word_at(text, at) == "LEAP";
  if (leap) at = skip_blanks(text, at + 4);
  const std::optional<WrittenDate> written = written_date_at(text, at);
  if (!written || written->year) {
    error = "a month and day MM-DD must follow " + name + (leap ? " LEAP" : "") + ", as in " + name + " 01-01 or " +
            name + " LEAP 04-15";
    return false;
  }
  if (written->month < 1 || written->month > 12 || written->day < 1 || written->day > 30) {
    error = std::string(text.substr(at, written->length)) + " is not a month and day of the " + name +
            " calendar: its months are 01 to 12, its days 01 to 30";
    return false;
  }
  rule.kind = DayRule::Kind::other_date;
  rule.calendar = index;
  rule.month = std::chrono::month{written->month};
  rule.day = std::chrono::day{written->day};
  rule.leap = leap;
  at += written->length;
  return true;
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

/// `calendar`: the other calendar of a range's first end, which its last takes on.
std::optional<DayRule> read_day(std::string_view text, std::size_t& at, std::string& error,
                                std::optional<std::size_t> calendar = std::nullopt) {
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
  if (numbers_months(calendar) && ((written && !written->year) || (word == "LEAP" && word_alone))) {
    // A range's last end takes on its first's calendar: CHINESE 01-01..01-15.
    read = read_numbered_date(text, at, *calendar, rule, error);
  } else if (written && !written->year) {
    read = read_month_day(text, at, *written, rule, error);
  } else if (written) {
    read = read_one_off(text, at, *written, rule, error);
  } else if (index_of(weekday_names, word) && word_alone) {
    read = read_weekday_anchor(text, at, rule, error);
  } else if (std::optional<std::size_t> named = calendar_named(word); named && word_alone) {
    at = skip_blanks(text, at + word.size());
    read = numbers_months(named) ? read_numbered_date(text, at, *named, rule, error)
                                 : read_other_date(text, at, named, true, rule, error);
  } else if (!word.empty() && word_alone && word.find_first_not_of("0123456789") == std::string::npos &&
             starts_other_date(text, at, word, calendar)) {
    read = read_other_date(text, at, calendar, false, rule, error);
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

std::optional<DateRule> read_date_rule(std::string_view text, std::size_t& at, std::string& error) {
  const std::size_t start = at;
  std::optional<DayRule> first = read_day(text, at, error);
  if (!first) return std::nullopt;
  DateRule rule;
  rule.first = *first;
  if (text.substr(at, 2) != "..") return rule;
  at += 2;
  if (at == text.size() || is_blank(text[at])) {
    error = "a date must follow .. directly, as in 12-01..12-24";
    return std::nullopt;
  }
  std::optional<DayRule> last = read_day(
      text, at, error, first->kind == DayRule::Kind::other_date ? std::optional(first->calendar) : std::nullopt);
  if (!last) return std::nullopt;
  const bool first_other = first->kind == DayRule::Kind::other_date;
  if (first_other != (last->kind == DayRule::Kind::other_date) || (first_other && first->calendar != last->calendar)) {
    error = "the range " + std::string(text.substr(start, at - start)) +
            " mixes two calendars: both its ends are dates of one calendar";
    return std::nullopt;
  }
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

bool read_weekday_moves(std::string_view text, std::size_t& at, std::string_view word, std::vector<WeekdayMove>& moves,
                        std::string& error) {
  auto example = [&] { return std::string(word) + " SUN-1 SAT+2"; };
  for (std::size_t start = skip_blanks(text, at); start < text.size(); start = skip_blanks(text, at)) {
    std::string name = word_at(text, start);
    std::optional<unsigned> w = index_of(weekday_names, name);
    std::size_t sign = start + name.size();
    if (!w || sign >= text.size() || (text[sign] != '+' && text[sign] != '-')) break;
    std::size_t end = sign + 1;
    int days = 0;
    for (; end < text.size() && is_digit(text[end]); ++end)
      if (days <= max_weekday_move) days = days * 10 + (text[end] - '0');
    std::string_view field = text.substr(start, blank_from(text, start) - start);
    if (end == sign + 1 || (end < text.size() && !is_blank(text[end])) || days < 1 || days > max_weekday_move) {
      error = std::string(field) + " is no weekday and days: write a weekday, + or -, and 1 to " +
              std::to_string(max_weekday_move) + " days, as in " + example();
      return false;
    }
    const weekday on{*w};
    if (std::any_of(moves.begin(), moves.end(), [&](const WeekdayMove& move) { return move.on == on; })) {
      error = std::string(word) + " names " + name + " twice";
      return false;
    }
    moves.push_back({on, text[sign] == '-' ? -days : days});
    at = end;
  }
  if (moves.empty()) {
    std::size_t start = skip_blanks(text, at);
    std::string_view field = text.substr(start, blank_from(text, start) - start);
    error = "a weekday and days must follow " + std::string(word) +
            (field.empty() ? "" : ", not " + std::string(field)) + ", as in " + example();
    return false;
  }
  return true;
}

std::optional<weekday> weekday_named(std::string_view word) {
  std::optional<unsigned> w = index_of(weekday_names, word);
  if (!w) return std::nullopt;
  return weekday{*w};
}

std::string weekday_moves_written(const std::vector<WeekdayMove>& moves) {
  std::string text;
  for (const WeekdayMove& move : moves)
    text += (text.empty() ? "" : " ") + std::string(weekday_names[move.on.c_encoding()]) + (move.days < 0 ? "-" : "+") +
            std::to_string(move.days < 0 ? -move.days : move.days);
  return text;
}

bool read_day_choice(std::string_view text, std::size_t& at, DateRule& rule, std::string& error) {
  auto field_at = [&](std::size_t from) { return text.substr(from, blank_from(text, from) - from); };
  std::size_t start = skip_blanks(text, at);
  const std::string word = upper_case(field_at(start));
  if (word != "IF" && word != "UNLESS") return true;
  const bool unless = word == "UNLESS";
  const std::string example = unless ? "LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN" : "02-01 IF FRI ELSE 1 MON FEB";
  if (rule.is_range()) {
    error = word + " chooses between single days, not ranges";
    return false;
  }
  DayChoice choice;
  std::size_t next = skip_blanks(text, start + word.size());
  const std::string what = upper_case(field_at(next));
  if (unless) {
    if (what.empty() || what.size() > 8 || !std::all_of(what.begin(), what.end(), is_alnum)) {
      error = "a holiday's code must follow UNLESS, as in " + example;
      return false;
    }
    choice.kind = DayChoice::Kind::unless_code;
    choice.code = what;
  } else {
    std::optional<unsigned> w = index_of(weekday_names, what);
    if (!w) {
      error = "a weekday (MON to SUN) must follow IF, as in " + example;
      return false;
    }
    choice.on = weekday{*w};
  }
  next = skip_blanks(text, next + what.size());
  if (upper_case(field_at(next)) != "ELSE") {
    error = "ELSE and a day must follow " + word + " " + what + ", as in " + example;
    return false;
  }
  next = skip_blanks(text, next + 4);
  if (next == text.size()) {
    error = "a day must follow ELSE, as in " + example;
    return false;
  }
  std::optional<DayRule> other = read_day(text, next, error);
  if (!other) return false;
  if (text.substr(next, 2) == "..") {
    error = "ELSE gives a single day, not a range";
    return false;
  }
  choice.other = *other;
  rule.choice = std::move(choice);
  at = next;
  return true;
}

bool read_year_span(std::string_view text, std::size_t& at, DateRule& rule, std::string& error) {
  for (;;) {
    std::size_t word_start = skip_blanks(text, at);
    std::string word = word_at(text, word_start);
    bool since = word == "SINCE";
    if ((!since && word != "UNTIL") ||
        (word_start + word.size() < text.size() && !is_blank(text[word_start + word.size()])))
      return true;
    if (since ? rule.since.has_value() : rule.until.has_value()) {
      error = "a line takes one " + word;
      return false;
    }
    std::size_t number = skip_blanks(text, word_start + word.size());
    std::size_t end = number;
    while (end < text.size() && is_digit(text[end])) ++end;
    std::string_view digits = text.substr(number, end - number);
    if (digits.size() != 4 || (end < text.size() && !is_blank(text[end]))) {
      error = "a year YYYY must follow " + word + ", as in JUNE 06-19 " + word + (since ? " 2021" : " 2013");
      return false;
    }
    int n = std::stoi(std::string(digits));
    if (n < first_year) {
      error = "the year " + std::string(digits) + " of " + word + " is not one of " + std::to_string(first_year) +
              " to " + std::to_string(last_year);
      return false;
    }
    (since ? rule.since : rule.until) = year{n};
    at = end;
  }
}

}  // namespace daygem
