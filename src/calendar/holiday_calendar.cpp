#include "calendar/holiday_calendar.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "calendar/date_pieces.h"
#include "calendar/holidays.h"
#include "calendar/other_calendars.h"

namespace daygem {

namespace {

using namespace std::chrono;

// The result of read_date_rule is dereferenced unchecked, so each table key must be a date it can
// read.
Holiday table_entry(const TableHoliday& entry, std::size_t place) {
  Holiday holiday;
  holiday.code = std::string(entry.code);
  holiday.name = std::string(entry.name);
  std::size_t at = 0;
  std::string unused;
  holiday.date = *read_date_rule(entry.date_key, at, unused);
  holiday.table_entry = place;
  holiday.date_text = std::string(entry.date_key);
  return holiday;
}

/// Whether every line of `code` holds in some years only, none turning it
/// OFF; then `date` gets the years they hold in, where it holds nothing.
bool yields_to_lines(const HolidayFile& file, std::string_view code, DateRule& date) {
  for (const HolidayLine& line : file.holidays) {
    if (line.code != code) continue;
    if (line.off || !line.date.bounded()) return false;
    date.yielded.emplace_back(line.date.since.value_or(year{first_year}), line.date.until.value_or(year{last_year}));
  }
  return true;
}

// Counted from the holiday itself, and the last step already means failure: for Saturday
// 01-01-2022 the search gives up at 02-01, so 01-31 is the latest day it can give.
constexpr int max_substitute_search = 31;

/// The weekdays a SUBSTITUTE gives a day off for, and passes over for it.
bool substitute_weekday(const DayOffRule& rule, weekday w) {
  if (rule.moves.empty()) return w == Saturday || w == Sunday;
  return std::any_of(rule.moves.begin(), rule.moves.end(), [&](const WeekdayMove& move) { return move.on == w; });
}

/// The days off the holidays with OBSERVED, SUBSTITUTE or DAYOFF add from
/// `first` to `last`. A SUBSTITUTE day passes over each single day of the
/// file's holidays and the days off of the lines before it.
std::vector<std::pair<const Holiday*, sys_days>> days_off_between(const HolidayCalendar& calendar, sys_days first,
                                                                  sys_days last) {
  std::vector<std::pair<const Holiday*, sys_days>> days_off;
  auto dates_off = [](const Holiday& h) { return h.day_off.kind != DayOff::none && !h.date.is_range(); };
  if (std::none_of(calendar.holidays.begin(), calendar.holidays.end(), dates_off)) return days_off;
  // A day off reaches into the years beside: 01-01 on a Saturday, 12-31 on a Sunday.
  const year from = year_month_day{first}.year() - years{1};
  const year to = year_month_day{last}.year() + years{1};
  std::set<sys_days> taken;
  for (const Holiday& holiday : calendar.holidays) {
    if (!holiday.from_file() || holiday.date.is_range()) continue;
    for (year y = from; y <= to; ++y)
      for (const DaySpan& span : spans_in(holiday.date, y, calendar.zone)) taken.insert(span.first);
  }
  static const std::vector<WeekdayMove> observed{{Saturday, -1}, {Sunday, 1}};
  // The lines in their order: the table's holidays come first and have none.
  for (const Holiday& holiday : calendar.holidays) {
    if (!dates_off(holiday)) continue;
    const DayOffRule& rule = holiday.day_off;
    for (year y = from; y <= to; ++y)
      for (const DaySpan& span : spans_in(holiday.date, y, calendar.zone)) {
        sys_days off = span.first;
        if (rule.kind == DayOff::substitute) {
          if (!substitute_weekday(rule, weekday{off})) continue;
          // A month of days taken gives none: a file of thousands of lines stays quick.
          const sys_days give_up = off + days{max_substitute_search};
          do off += days{1};
          while (off < give_up && (substitute_weekday(rule, weekday{off}) || taken.contains(off)));
          if (off == give_up) continue;
        } else {
          // OBSERVED and DAYOFF give their day whether or not a holiday is on it.
          off = moved_day(off, rule.kind == DayOff::observed ? observed : rule.moves);
          if (off == span.first) continue;
        }
        taken.insert(off);
        if (off >= first && off <= last) days_off.emplace_back(&holiday, off);
      }
  }
  return days_off;
}

/// The days from `first` to `last` of the holidays with BETWEEN: each that
/// is none of the file's single days and lies between two that are.
std::vector<std::pair<const Holiday*, sys_days>> days_between_holidays(const HolidayCalendar& calendar, sys_days first,
                                                                       sys_days last) {
  std::vector<std::pair<const Holiday*, sys_days>> found;
  auto between = [](const Holiday& h) { return h.date.between; };
  if (std::none_of(calendar.holidays.begin(), calendar.holidays.end(), between)) return found;
  std::set<sys_days> own;
  const year from = year_month_day{first - days{1}}.year();
  const year to = year_month_day{last + days{1}}.year();
  for (const Holiday& holiday : calendar.holidays) {
    if (!holiday.from_file() || holiday.date.is_range()) continue;
    for (year y = from; y <= to; ++y)
      for (const DaySpan& span : spans_in(holiday.date, y, calendar.zone)) own.insert(span.first);
  }
  for (auto day = own.begin(); day != own.end(); ++day) {
    const sys_days gap = *day + days{1};
    auto next = std::next(day);
    if (next == own.end() || *next != gap + days{1} || gap < first || gap > last) continue;
    for (const Holiday& holiday : calendar.holidays)
      if (holiday.date.between && holiday.date.holds_in(year_month_day{gap}.year())) found.emplace_back(&holiday, gap);
  }
  return found;
}

/// Each day from `first` to `last`, the holidays on it, the one shown first.
std::vector<std::vector<const Holiday*>> holidays_between(const HolidayCalendar& calendar, sys_days first,
                                                          sys_days last) {
  std::vector<std::vector<const Holiday*>> days_of(static_cast<std::size_t>((last - first).count() + 1));
  const year from = year_month_day{first}.year();
  const year to = year_month_day{last}.year();
  // Taken in the order they are shown, each day's come sorted: thousands of
  // lines on one day cost no sort of their own.
  std::vector<const Holiday*> shown;
  shown.reserve(calendar.holidays.size());
  for (const Holiday& holiday : calendar.holidays) shown.push_back(&holiday);
  auto before = [](const Holiday* a, const Holiday* b) { return shown_before(*a, *b); };
  std::sort(shown.begin(), shown.end(), before);
  for (const Holiday* holiday : shown) {
    // Each year works out its own dates: an offset that carries a day into
    // another year gives no date, so a day never shows twice.
    for (year y = from; y <= to; ++y)
      for (const DaySpan& span : spans_in(holiday->date, y, calendar.zone))
        for (sys_days day = std::max(span.first, first); day <= std::min(span.last, last); day += days{1})
          days_of[static_cast<std::size_t>((day - first).count())].push_back(holiday);
  }
  for (const auto& found : {days_off_between(calendar, first, last), days_between_holidays(calendar, first, last)})
    for (const auto& [holiday, day] : found) {
      std::vector<const Holiday*>& on = days_of[static_cast<std::size_t>((day - first).count())];
      on.insert(std::upper_bound(on.begin(), on.end(), holiday, before), holiday);
    }
  return days_of;
}

}  // namespace

bool Holiday::moved() const { return from_file() && !table_off && table_holiday(code) != nullptr; }
bool Holiday::keeps_table_date() const {
  if (!moved() || date.is_range() || date.between || date.choice || !date.moves.empty()) return false;
  const DayRule& day = date.first;
  if (day.kind != DayRule::Kind::month_day || day.offset != 0) return false;
  return month_day_text(std::chrono::year{2000} / day.month / day.day) == table_holiday(code)->date_key;
}
bool Holiday::added() const { return from_file() && (table_off || table_holiday(code) == nullptr); }

HolidayCalendar built_in_calendar() { return holiday_calendar(HolidayFile{}); }

HolidayCalendar holiday_calendar(const HolidayFile& file, Clock* zone) {
  HolidayCalendar calendar;
  calendar.zone = zone;
  auto in_file = [&](std::string_view code, bool dated) {
    return std::any_of(file.holidays.begin(), file.holidays.end(),
                       [&](const HolidayLine& line) { return line.code == code && (!dated || !line.off); });
  };
  std::span<const TableHoliday> table = holiday_table();
  for (std::size_t i = 0; i < table.size() && !file.table_off(); ++i) {
    if (!in_file(table[i].code, false))
      calendar.holidays.push_back(table_entry(table[i], i));
    else if (!in_file(table[i].code, true))
      calendar.turned_off.push_back(table_entry(table[i], i));
    else if (Holiday kept = table_entry(table[i], i); yields_to_lines(file, kept.code, kept.date))
      // Lines bounded by their years move the code in those years only.
      calendar.holidays.push_back(std::move(kept));
  }
  for (const HolidayLine& line : file.holidays) {
    if (line.off) {
      for (Holiday& off : calendar.turned_off)
        if (off.code == line.code && !off.from_file()) off.line = line.line;
      continue;
    }
    Holiday holiday;
    holiday.code = line.code;
    const TableHoliday* entry = table_holiday(line.code);
    // Without the table, a code is the file's own, named by its comment.
    holiday.name = entry && (!file.table_off() || line.comment.empty()) ? std::string(entry->name) : line.comment;
    holiday.table_off = file.table_off();
    holiday.date = line.date;
    holiday.screens = line.screens;
    holiday.line = line.line;
    holiday.date_text = line.date_text;
    holiday.day_off = line.day_off;
    holiday.sighted = line.sighted;
    calendar.holidays.push_back(std::move(holiday));
  }
  return calendar;
}

bool shown_before(const Holiday& a, const Holiday& b) {
  // false sorts before true, so the tuple puts single days first, then file lines, then the lower
  // line or table index. A file's range ADVE thus ranks behind the table's single XMEV on 12-24.
  auto rank = [](const Holiday& h) {
    return std::make_tuple(h.date.is_range(), !h.from_file(), h.from_file() ? std::size_t(h.line) : h.table_entry);
  };
  return rank(a) < rank(b);
}

std::vector<const Holiday*> holidays_on(const HolidayCalendar& calendar, sys_days day) {
  return holidays_between(calendar, day, day).front();
}

std::vector<std::vector<const Holiday*>> holidays_of_year(const HolidayCalendar& calendar, year y) {
  return holidays_between(calendar, sys_days{y / January / 1}, sys_days{y / December / 31});
}

std::string other_date_words(const Holiday& holiday, sys_days day) {
  if (!holiday.date.other_calendar()) return "";
  return other_calendars()[holiday.date.first.calendar].date_words(day) + (holiday.sighted ? ", expected" : "");
}

bool is_day_off(const Holiday& holiday, sys_days day, Clock* zone) {
  if (holiday.day_off.kind == DayOff::none) return false;
  for (const DaySpan& own : spans_in(holiday.date, year_month_day{day}.year(), zone))
    if (day >= own.first && day <= own.last) return false;
  return true;
}

std::vector<std::string> holiday_screen_names(std::string_view code, const std::vector<std::string>& named, int place,
                                              int left) {
  if (named.empty()) return {std::string(code) + ".BBS"};
  if (place == 0) return named;
  std::vector<std::string> names;
  names.reserve(named.size());
  for (const std::string& name : named) names.push_back(screen_of_place(name, place, left));
  return names;
}

namespace {

std::string two_digits(int count) {
  std::string number = std::to_string(count);
  if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
  return number;
}

}  // namespace

std::string screen_of_place(std::string_view name, int place, int left) {
  const std::string number = two_digits(place);
  const std::string remaining = two_digits(left);
  std::string result;
  for (std::size_t at = 0; at < name.size();) {
    if (name.substr(at, place_mark.size()) == place_mark) {
      result += number;
      at += place_mark.size();
    } else if (name.substr(at, left_mark.size()) == left_mark) {
      result += remaining;
      at += left_mark.size();
    } else {
      result += name[at++];
    }
  }
  return result;
}

bool names_places(const std::vector<std::string>& named) {
  return names_left(named) || std::any_of(named.begin(), named.end(), [](const std::string& name) {
           return name.find(place_mark) != std::string::npos;
         });
}

bool names_left(const std::vector<std::string>& named) {
  return std::any_of(named.begin(), named.end(),
                     [](const std::string& name) { return name.find(left_mark) != std::string::npos; });
}

int day_place(const HolidayCalendar& calendar, const Holiday& holiday, sys_days day) {
  return DayPlaces(calendar).of(holiday, day);
}

namespace {

/// Whether `last`, a range's last day, falls on a 12-31 in some year; true where that takes working out.
bool may_end_year(const DayRule& last) {
  if (last.offset != 0) return true;
  switch (last.kind) {
    case DayRule::Kind::month_day: return last.month == December && last.day == day{31};
    case DayRule::Kind::nth_weekday: return last.month == December && last.nth == 5;
    case DayRule::Kind::last_weekday:
    case DayRule::Kind::weekday_before:
    case DayRule::Kind::weekday_after: return last.month == December;
    default: return true;
  }
}

/// Whether `first`, a range's first day, falls on a 01-01 in some year; true where that takes working out.
bool may_start_year(const DayRule& first) {
  if (first.offset != 0) return true;
  switch (first.kind) {
    case DayRule::Kind::month_day: return first.month == January && first.day == day{1};
    case DayRule::Kind::nth_weekday: return first.month == January && first.nth == 1;
    case DayRule::Kind::last_weekday:
    case DayRule::Kind::weekday_before:
    case DayRule::Kind::weekday_after: return first.month == January;
    default: return true;
  }
}

}  // namespace

DayPlaces::DayPlaces(const HolidayCalendar& calendar) : calendar_(calendar) {
  for (const Holiday& holiday : calendar.holidays) {
    // Another calendar's range runs over the new year on its own.
    if (!holiday.date.is_range() || holiday.date.other_calendar()) continue;
    if (may_end_year(*holiday.date.last)) year_enders_[holiday.code].ranges.push_back(&holiday);
    if (may_start_year(holiday.date.first)) year_starters_[holiday.code].push_back(&holiday);
  }
}

const Holiday* DayPlaces::starting_year(const Holiday& holiday, year after) {
  auto starters = year_starters_.find(holiday.code);
  if (starters == year_starters_.end()) return nullptr;
  for (const Holiday* starter : starters->second) {
    if (starter == &holiday) continue;
    std::optional<DaySpan> next = span_in(starter->date, after, calendar_.zone);
    // Only the range that counts on from this one, as `of` sees it from there.
    if (next && year_month_day{next->first} == after / January / 1 &&
        ending_year(*starter, after - years{1}) == &holiday)
      return starter;
  }
  return nullptr;
}

const Holiday* DayPlaces::ending_year(const Holiday& holiday, year before) {
  auto enders = year_enders_.find(holiday.code);
  if (enders == year_enders_.end()) return nullptr;
  auto first_two = [&] {
    std::array<const Holiday*, 2> ended{nullptr, nullptr};
    std::size_t found = 0;
    for (const Holiday* ender : enders->second.ranges) {
      std::optional<DaySpan> old = span_in(ender->date, before, calendar_.zone);
      if (old && year_month_day{old->last} == before / December / 31) ended[found++] = ender;
      if (found == ended.size()) break;
    }
    return ended;
  };
  std::array<const Holiday*, 2> ended{};
  if (enders->second.ranges.size() <= 2) {
    ended = first_two();
  } else {
    auto [known, fresh] = enders->second.by_year.try_emplace(static_cast<int>(before));
    if (fresh) known->second = first_two();
    ended = known->second;
  }
  return ended[0] != &holiday ? ended[0] : ended[1];
}

int DayPlaces::of(const Holiday& holiday, sys_days day) {
  if (holiday.date.other_calendar()) {
    std::optional<DaySpan> whole = whole_span_of(holiday.date, day, calendar_.zone);
    return whole ? static_cast<int>((day - whole->first).count()) + 1 : 1;
  }
  const year y = year_month_day{day}.year();
  std::optional<DaySpan> span = span_in(holiday.date, y, calendar_.zone);
  if (!span || day < span->first || day > span->last) return 1;
  sys_days first = span->first;
  // A range of one-off days may run over the new year: it counts from its own first day.
  if (holiday.date.is_range() && holiday.date.first.kind == DayRule::Kind::one_off) {
    if (std::optional<sys_days> own = day_in(holiday.date.first, holiday.date.first.year, calendar_.zone)) first = *own;
  } else if (holiday.date.is_range() && year_month_day{first} == y / January / 1) {
    if (const Holiday* before = ending_year(holiday, y - years{1}))
      first = span_in(before->date, y - years{1}, calendar_.zone)->first;
  }
  return static_cast<int>((day - first).count()) + 1;
}

int DayPlaces::left(const Holiday& holiday, sys_days day) {
  if (holiday.date.other_calendar()) {
    std::optional<DaySpan> whole = whole_span_of(holiday.date, day, calendar_.zone);
    return whole ? static_cast<int>((whole->last - day).count()) + 1 : 1;
  }
  const year y = year_month_day{day}.year();
  std::optional<DaySpan> span = span_in(holiday.date, y, calendar_.zone);
  if (!span || day < span->first || day > span->last) return 1;
  sys_days last = span->last;
  // A range of one-off days may run over the new year: it counts to its own last day.
  if (holiday.date.is_range() && holiday.date.last->kind == DayRule::Kind::one_off) {
    if (std::optional<sys_days> own = day_in(*holiday.date.last, holiday.date.last->year, calendar_.zone)) last = *own;
  } else if (holiday.date.is_range() && year_month_day{last} == y / December / 31) {
    if (const Holiday* after = starting_year(holiday, y + years{1}))
      last = span_in(after->date, y + years{1}, calendar_.zone)->last;
  }
  return static_cast<int>((last - day).count()) + 1;
}

std::vector<int> holiday_places(const HolidayCalendar& calendar, const Holiday& holiday) {
  DayPlaces places(calendar);
  return holiday_places(places, holiday);
}

namespace {

/// The years whose days of `holiday`, a range, take every place it takes.
std::pair<int, int> years_looked_at(const Holiday& holiday) {
  // The Gregorian calendar's 400 years give every length a range of fixed
  // days takes; Easter's ranges keep theirs, or near enough. A one-off day
  // falls in its own years, or by its offset in one beside them.
  int from_year = 2000;
  int to_year = 2399;
  const DayRule& first = holiday.date.first;
  const DayRule& last = *holiday.date.last;
  auto one_off = [](const DayRule& rule) { return rule.kind == DayRule::Kind::one_off; };
  auto year_of = [](const DayRule& rule) {
    return static_cast<int>(year_month_day{sys_days{rule.year / rule.month / rule.day} + days{rule.offset}}.year());
  };
  const bool event = one_off(first) && one_off(last);
  if (event) {
    from_year = year_of(first);
    to_year = year_of(last);
  } else if (one_off(first) || one_off(last)) {
    const DayRule& fixed = one_off(first) ? first : last;
    from_year = static_cast<int>(fixed.year) - 1;
    to_year = static_cast<int>(fixed.year) + 1;
  }
  from_year = std::max(from_year, first_year);
  to_year = std::min(to_year, last_year);
  return {from_year, to_year};
}

}  // namespace

std::vector<int> holiday_places(DayPlaces& places, const Holiday& holiday, std::size_t most) {
  if (!holiday.date.is_range()) return {1};
  auto [from_year, to_year] = years_looked_at(holiday);
  const bool event = holiday.date.first.kind == DayRule::Kind::one_off &&
                     holiday.date.last->kind == DayRule::Kind::one_off;
  // Each year's days as one run of places: a range of thousands of days costs no more a year.
  std::vector<std::pair<int, int>> runs;
  for (int n = from_year; n <= to_year; ++n) {
    for (const DaySpan& span : spans_in(holiday.date, year{n}, places.calendar().zone))
      runs.emplace_back(places.of(holiday, span.first), places.of(holiday, span.last));
    // An event's years take on from one another, or each start again at 1: no later year adds a lower place.
    if (event && !runs.empty() && static_cast<std::size_t>(runs.back().second - runs.front().first) >= most) break;
  }
  std::sort(runs.begin(), runs.end());
  std::vector<int> found;
  for (const auto& [from, to] : runs)
    for (int place = found.empty() ? from : std::max(from, found.back() + 1); place <= to; ++place) {
      if (found.size() == most) return found;
      found.push_back(place);
    }
  return found;
}

std::vector<DayCount> holiday_counts(DayPlaces& places, const Holiday& holiday, std::size_t most) {
  if (!holiday.date.is_range()) return {DayCount{}};
  // A range of fixed days takes few lengths over the years: each year's
  // days as one run, its place and days left adding up the same each day.
  struct Run {
    int from;
    int to;
    int sum;
    auto operator<=>(const Run&) const = default;
  };
  std::set<Run> runs;
  auto [from_year, to_year] = years_looked_at(holiday);
  for (int n = from_year; n <= to_year; ++n)
    for (const DaySpan& span : spans_in(holiday.date, year{n}, places.calendar().zone)) {
      const int from = places.of(holiday, span.first);
      runs.insert({from, places.of(holiday, span.last), from + places.left(holiday, span.first)});
    }
  std::set<DayCount> found;
  for (const Run& run : runs)
    for (int place = run.from; place <= run.to; ++place) {
      found.insert({place, run.sum - place});
      // Kept by place: past `most`, a later one only pushes out the highest.
      if (found.size() > most) found.erase(std::prev(found.end()));
      if (found.size() == most && *std::prev(found.end()) < DayCount{place, 0}) break;
    }
  return {found.begin(), found.end()};
}

std::vector<DayHoliday> holidays_of_day(const HolidayCalendar& calendar, std::string_view month_day,
                                        std::string_view year_text, std::size_t most) {
  std::optional<year_month_day> today = calendar_date(month_day, year_text);
  if (!today) {
    // Not a day of the calendar: only the table's keys can match the text,
    // as ever, unless the file moved that holiday or turned it off.
    std::string code = find_holiday(month_day);
    bool kept = !code.empty() && std::any_of(calendar.holidays.begin(), calendar.holidays.end(),
                                             [&](const Holiday& h) { return h.code == code && !h.from_file(); });
    if (!kept || most == 0) return {};
    return {DayHoliday{code, {}}};
  }
  return holidays_of_day(calendar, holidays_on(calendar, sys_days{*today}), sys_days{*today}, most);
}

std::vector<DayHoliday> holidays_of_day(const HolidayCalendar& calendar, const std::vector<const Holiday*>& on,
                                        sys_days day, std::size_t most) {
  std::vector<DayHoliday> found;
  DayPlaces places(calendar);
  for (std::size_t i = 0; i < on.size() && i < most; ++i)
    found.push_back({on[i]->code, on[i]->screens, places.of(*on[i], day), places.left(*on[i], day)});
  return found;
}

std::optional<DayHoliday> holiday_of_day(const HolidayCalendar& calendar, std::string_view month_day,
                                         std::string_view year_text) {
  std::vector<DayHoliday> first = holidays_of_day(calendar, month_day, year_text, 1);
  if (first.empty()) return std::nullopt;
  return std::move(first.front());
}

std::optional<DayHoliday> holiday_of_day(const HolidayCalendar& calendar, const std::vector<const Holiday*>& on,
                                         sys_days day) {
  std::vector<DayHoliday> first = holidays_of_day(calendar, on, day, 1);
  if (first.empty()) return std::nullopt;
  return std::move(first.front());
}

}  // namespace daygem
