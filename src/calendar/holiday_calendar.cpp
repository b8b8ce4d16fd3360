#include "calendar/holiday_calendar.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "calendar/date_pieces.h"
#include "calendar/holidays.h"

namespace daygem {

namespace {

using namespace std::chrono;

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

constexpr int max_substitute_search = 31;

bool weekend(sys_days day) {
  weekday w{day};
  return w == Saturday || w == Sunday;
}

/// The days off the holidays with OBSERVED or SUBSTITUTE add from `first`
/// to `last`. A SUBSTITUTE day passes over each single day of the file's
/// holidays and the days off of the lines before it.
std::vector<std::pair<const Holiday*, sys_days>> days_off_between(const HolidayCalendar& calendar, sys_days first,
                                                                  sys_days last) {
  std::vector<std::pair<const Holiday*, sys_days>> days_off;
  auto dates_off = [](const Holiday& h) { return h.day_off != DayOff::none && !h.date.is_range(); };
  if (std::none_of(calendar.holidays.begin(), calendar.holidays.end(), dates_off)) return days_off;
  // A day off reaches into the years beside: 01-01 on a Saturday, 12-31 on a Sunday.
  const year from = year_month_day{first}.year() - years{1};
  const year to = year_month_day{last}.year() + years{1};
  std::set<sys_days> taken;
  for (const Holiday& holiday : calendar.holidays) {
    if (!holiday.from_file() || holiday.date.is_range()) continue;
    for (year y = from; y <= to; ++y)
      if (std::optional<DaySpan> span = span_in(holiday.date, y, calendar.zone)) taken.insert(span->first);
  }
  // The lines in their order: the table's holidays come first and have none.
  for (const Holiday& holiday : calendar.holidays) {
    if (!dates_off(holiday)) continue;
    for (year y = from; y <= to; ++y) {
      std::optional<DaySpan> span = span_in(holiday.date, y, calendar.zone);
      if (!span || !weekend(span->first)) continue;
      sys_days off = span->first;
      if (holiday.day_off == DayOff::observed) {
        off += weekday{off} == Saturday ? days{-1} : days{1};
      } else {
        // A month of days taken gives none: a file of thousands of lines stays quick.
        const sys_days give_up = off + days{max_substitute_search};
        do off += days{1};
        while (off < give_up && (weekend(off) || taken.contains(off)));
        if (off == give_up) continue;
      }
      taken.insert(off);
      if (off >= first && off <= last) days_off.emplace_back(&holiday, off);
    }
  }
  return days_off;
}

/// Each day from `first` to `last`, the holidays on it, the one shown first.
std::vector<std::vector<const Holiday*>> holidays_between(const HolidayCalendar& calendar, sys_days first,
                                                          sys_days last) {
  std::vector<std::vector<const Holiday*>> days_of(static_cast<std::size_t>((last - first).count() + 1));
  const year from = year_month_day{first}.year();
  const year to = year_month_day{last}.year();
  for (const Holiday& holiday : calendar.holidays) {
    // Each year works out its own dates: an offset that carries a day into
    // another year gives no date, so a day never shows twice.
    for (year y = from; y <= to; ++y) {
      std::optional<DaySpan> span = span_in(holiday.date, y, calendar.zone);
      if (!span) continue;
      for (sys_days day = std::max(span->first, first); day <= std::min(span->last, last); day += days{1})
        days_of[static_cast<std::size_t>((day - first).count())].push_back(&holiday);
    }
  }
  for (const auto& [holiday, day] : days_off_between(calendar, first, last))
    days_of[static_cast<std::size_t>((day - first).count())].push_back(holiday);
  for (std::vector<const Holiday*>& on : days_of)
    std::sort(on.begin(), on.end(), [](const Holiday* a, const Holiday* b) { return shown_before(*a, *b); });
  return days_of;
}

}  // namespace

bool Holiday::moved() const { return from_file() && !table_off && table_holiday(code) != nullptr; }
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
    calendar.holidays.push_back(std::move(holiday));
  }
  return calendar;
}

bool shown_before(const Holiday& a, const Holiday& b) {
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

bool is_day_off(const Holiday& holiday, sys_days day, Clock* zone) {
  if (holiday.day_off == DayOff::none) return false;
  std::optional<DaySpan> own = span_in(holiday.date, year_month_day{day}.year(), zone);
  return !own || day < own->first || day > own->last;
}

std::vector<std::string> holiday_screen_names(std::string_view code, const std::vector<std::string>& named) {
  if (!named.empty()) return named;
  return {std::string(code) + ".BBS"};
}

std::optional<DayHoliday> holiday_of_day(const HolidayCalendar& calendar, std::string_view month_day,
                                         std::string_view year_text) {
  std::optional<year_month_day> today = calendar_date(month_day, year_text);
  if (!today) {
    // Not a day of the calendar: only the table's keys can match the text,
    // as ever, unless the file moved that holiday or turned it off.
    std::string code = find_holiday(month_day);
    bool kept = !code.empty() && std::any_of(calendar.holidays.begin(), calendar.holidays.end(),
                                             [&](const Holiday& h) { return h.code == code && !h.from_file(); });
    if (!kept) return std::nullopt;
    return DayHoliday{code, {}};
  }
  return holiday_of_day(holidays_on(calendar, sys_days{*today}));
}

std::optional<DayHoliday> holiday_of_day(const std::vector<const Holiday*>& on) {
  if (on.empty()) return std::nullopt;
  return DayHoliday{on.front()->code, on.front()->screens};
}

}  // namespace daygem
