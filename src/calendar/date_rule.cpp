#include "calendar/date_rule.h"

#include <algorithm>

#include "calendar/other_calendars.h"
#include "calendar/seasons.h"

namespace daygem {

using namespace std::chrono;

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
  // One number holds both parts. For 1992 h is 28 and l and m are 0, which makes 142: 142 / 31 is
  // month 4 and 142 % 31 + 1 is day 19, so 04-19.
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
  // The type serves only to hold the fields of a Julian date. For 2024 d is 25 and e is 6, which
  // makes 145 and so 04-22.
  const year_month_day julian{y, month{static_cast<unsigned>(month_and_day / 31)},
                              day{static_cast<unsigned>(month_and_day % 31 + 1)}};
  // The lag for 2024 is 20 - 5 - 2, or 13 days, which takes 04-22 to 05-05. Adding it as days
  // carries it over the end of the month.
  return year_month_day{sys_days{julian} + days{n / 100 - n / 400 - 2}};
}

sys_days moved_day(sys_days day, const std::vector<WeekdayMove>& moves) {
  for (const WeekdayMove& move : moves)
    if (weekday{day} == move.on) return day + days{move.days};
  return day;
}

namespace {

/// The day of a single day's rule in `y` once its IF or UNLESS has chosen,
/// `first` being the day its WHEN gives; a WHEN of no day that year gives way.
std::optional<sys_days> chosen_day(const DayChoice& choice, std::optional<sys_days> first, year y, Clock* zone) {
  bool keep = first.has_value();
  if (keep && choice.kind == DayChoice::Kind::if_weekday) keep = weekday{*first} == choice.on;
  if (keep && choice.kind == DayChoice::Kind::unless_code && choice.code_dates)
    keep = std::none_of(choice.code_dates->begin(), choice.code_dates->end(), [&](const DateRule& code) {
      const YearSpans spans = spans_in(code, y, zone);
      return std::any_of(spans.begin(), spans.end(),
                         [&](const DaySpan& span) { return *first >= span.first && *first <= span.last; });
    });
  return keep ? first : day_in(choice.other, y, zone);
}

/// The runs of days of `rule`, of another calendar, that reach into `y`;
/// `whole` leaves them as they are, or else each is cut to `y`.
YearSpans other_spans(const DateRule& rule, year y, bool whole, Clock* zone) {
  YearSpans found;
  const OtherCalendar& calendar = other_calendars()[rule.first.calendar];
  auto day_of = [&](const DayRule& day, long other_year) -> std::optional<sys_days> {
    std::optional<sys_days> date = calendar.day_of(static_cast<int>(other_year), static_cast<unsigned>(day.month),
                                                   day.leap, static_cast<unsigned>(day.day));
    if (!date) return std::nullopt;
    return *date + days{day.offset};
  };
  const sys_days year_first{y / January / 1};
  const sys_days year_last{y / December / 31};
  // The years of the calendar whose first day, moved by its offset, can
  // start a run that reaches into `y`: a range lasts a year at most.
  // A MOVE or an ELSE may take a single day a week or so from its date.
  const days slack{rule.is_range() ? 390 : 2 * max_weekday_move};
  const long from = calendar.date_of(year_first - days{rule.first.offset} - slack).year;
  const long to = calendar.date_of(year_last - days{rule.first.offset} + slack).year;
  for (long other_year = from; other_year <= to && found.count < found.spans.size(); ++other_year) {
    std::optional<sys_days> first = day_of(rule.first, other_year);
    std::optional<sys_days> last = first;
    // A range whose last date comes before its first in the year takes the next year's.
    if (rule.last) {
      last = day_of(*rule.last, other_year);
      if (first && last && *last < *first) last = day_of(*rule.last, other_year + 1);
    }
    if (!rule.last && first) {
      if (rule.choice) first = chosen_day(*rule.choice, first, year_month_day{*first}.year(), zone);
      if (first) first = moved_day(*first, rule.moves);
      last = first;
    }
    if (!first || !last || *last < *first || *last < year_first || *first > year_last) continue;
    DaySpan span{*first, *last};
    if (!whole) span = {std::max(span.first, year_first), std::min(span.last, year_last)};
    found.spans[found.count++] = span;
  }
  return found;
}

}  // namespace

std::optional<sys_days> day_in(const DayRule& rule, year y, Clock* zone) {
  if (rule.kind == DayRule::Kind::other_date) {
    DateRule single;
    single.first = rule;
    YearSpans days_of = other_spans(single, y, false, zone);
    if (days_of.empty()) return std::nullopt;
    return days_of.begin()->first;
  }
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
    case DayRule::Kind::other_date: break;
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

bool DateRule::holds_in(year y) const {
  if ((since && y < *since) || (until && y > *until)) return false;
  return std::none_of(yielded.begin(), yielded.end(),
                      [&](const std::pair<year, year>& span) { return y >= span.first && y <= span.second; });
}

std::string years_written(const DateRule& rule) {
  std::string text;
  if (rule.since) text = "SINCE " + std::to_string(static_cast<int>(*rule.since));
  if (rule.until) text += (text.empty() ? "UNTIL " : " UNTIL ") + std::to_string(static_cast<int>(*rule.until));
  return text;
}

std::string years_held(const DateRule& rule) {
  auto number = [](year y) { return std::to_string(static_cast<int>(y)); };
  if (rule.since && rule.until) return number(*rule.since) + " to " + number(*rule.until);
  if (rule.since) return number(*rule.since) + " on";
  if (rule.until) return "until " + number(*rule.until);
  return "";
}

std::optional<DaySpan> span_in(const DateRule& rule, year y, Clock* zone) {
  if (!rule.holds_in(y) || rule.between) return std::nullopt;
  if (rule.other_calendar()) {
    YearSpans spans = other_spans(rule, y, false, zone);
    if (spans.empty()) return std::nullopt;
    return *spans.begin();
  }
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
  if (rule.choice && !rule.is_range()) first = chosen_day(*rule.choice, first, y, zone);
  if (first && !rule.is_range() && !rule.moves.empty()) {
    // As an offset does, a move keeps the day in its year or gives none.
    first = moved_day(*first, rule.moves);
    if (year_month_day{*first}.year() != y) return std::nullopt;
  }
  std::optional<sys_days> last = rule.last ? day_in(*rule.last, y, zone) : first;
  if (!first || !last || *last < *first) return std::nullopt;
  return DaySpan{*first, *last};
}

YearSpans spans_in(const DateRule& rule, year y, Clock* zone) {
  if (!rule.holds_in(y)) return {};
  if (rule.other_calendar()) return other_spans(rule, y, false, zone);
  YearSpans spans;
  if (std::optional<DaySpan> span = span_in(rule, y, zone)) spans.spans[spans.count++] = *span;
  return spans;
}

std::optional<DaySpan> whole_span_of(const DateRule& rule, sys_days day, Clock* zone) {
  const year y = year_month_day{day}.year();
  if (!rule.holds_in(y)) return std::nullopt;
  const YearSpans spans = rule.other_calendar() ? other_spans(rule, y, true, zone) : spans_in(rule, y, zone);
  for (const DaySpan& span : spans)
    if (day >= span.first && day <= span.last) return span;
  return std::nullopt;
}

RuleFate rule_fate(const DateRule& bounded) {
  // Its days are the calendar's to tell.
  if (bounded.between) return RuleFate::falls;
  DateRule rule = bounded;
  rule.since = rule.until = std::nullopt;
  rule.yielded.clear();
  // The Gregorian calendar repeats every 400 years; Easter doesn't.
  // The seasons nearly do, their dates UTC's here: four centuries tell.
  auto easter = [](const DayRule& day) {
    return day.kind == DayRule::Kind::easter || day.kind == DayRule::Kind::orthodox_easter;
  };
  bool any_easter = easter(rule.first) || (rule.last && easter(*rule.last)) ||
                    (rule.choice && (easter(rule.choice->other) || rule.choice->code_dates));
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

}  // namespace daygem
