// When a holiday falls, as DAYGEM.HOL writes it ("4 THU NOV", "EASTER-2",
// "MON BEFORE 05-25", "12-01..12-24"), worked out for a year with <chrono>'s
// calendar.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace daygem {

/// One day of a year, then an offset in days.
struct DayRule {
  enum class Kind {
    month_day,
    nth_weekday,
    last_weekday,
    easter,
    weekday_before,
    weekday_after,
    orthodox_easter,
    one_off,
    season,
    other_date  // a date of another calendar's year: "15 NISAN", "1 SHAWWAL"
  };
  Kind kind = Kind::month_day;
  std::chrono::month month{1};     // all but the two Easters; season: MAR, JUN, SEP or DEC
  std::chrono::day day{1};         // month_day, weekday_before, weekday_after, other_date
  std::chrono::weekday weekday{};  // nth_weekday, last_weekday, weekday_before, weekday_after
  unsigned nth = 1;                // nth_weekday: 1 to 5
  int offset = 0;                  // -max_offset to max_offset
  std::chrono::year year{0};       // one_off: its one year
  std::size_t calendar = 0;        // other_date: its place in other_calendars()
  bool leap = false;               // other_date: the month a leap year adds
};

inline constexpr int max_offset = 365;

/// A day that falls on `on` is `days` later (earlier, when negative): "SUN-1".
struct WeekdayMove {
  std::chrono::weekday on{};
  int days = 0;
  bool operator==(const WeekdayMove&) const = default;
};
/// The most days a weekday's move takes a holiday: a week.
inline constexpr int max_weekday_move = 7;

struct DateRule;

/// How a single day gives way to another: "02-01 IF FRI ELSE 1 MON FEB" keeps
/// 02-01 on a Friday alone; "LAST SUN MAY UNLESS PENT ELSE 1 SUN JUN" takes
/// the other day where PENT falls on the first.
struct DayChoice {
  enum class Kind { if_weekday, unless_code };
  Kind kind = Kind::if_weekday;
  std::chrono::weekday on{};  // IF: the weekday that keeps the first day
  std::string code;           // UNLESS: in upper case
  /// UNLESS: the dates of the code's lines, as the file gives them (their
  /// own UNLESS aside); none: the code has none, and the first day stands.
  std::shared_ptr<const std::vector<DateRule>> code_dates;
  DayRule other;  // ELSE
};
/// The most lines of its code an UNLESS looks at: a file of thousands stays quick.
inline constexpr std::size_t max_unless_lines = 16;

/// One day, or a range: every day from `first` to `last`. A range of two
/// one-off days may run over the new year; any other stays within its year.
struct DateRule {
  DayRule first;
  std::optional<DayRule> last;
  /// The years it holds in, as SINCE and UNTIL bound it; none: every year.
  std::optional<std::chrono::year> since;
  std::optional<std::chrono::year> until;
  /// Years it holds nothing in besides: a table date in the years its
  /// code's lines hold theirs.
  std::vector<std::pair<std::chrono::year, std::chrono::year>> yielded;
  /// MOVE: a single day that falls on one of these weekdays is moved, its
  /// own day then an ordinary one.
  std::vector<WeekdayMove> moves;
  /// IF or UNLESS, of a single day: the day it gives way to.
  std::optional<DayChoice> choice;
  /// BETWEEN: every day that is no holiday of the file between two that are,
  /// which only the calendar knows; span_in gives it none.
  bool between = false;
  bool is_range() const { return last.has_value(); }
  /// Whether it dates by another calendar than the Gregorian one.
  bool other_calendar() const { return first.kind == DayRule::Kind::other_date; }
  bool bounded() const { return since || until; }
  /// Whether it holds in `year` at all.
  bool holds_in(std::chrono::year year) const;
};

/// What a holiday that falls on a weekend adds as its day off.
enum class DayOff {
  none,
  observed,    // Saturday's on the Friday before, Sunday's on the Monday after
  substitute,  // the next weekday on which the file puts no other holiday
  moved,       // DAYOFF: a day off some days from a day on a weekday named, holiday or not
};

/// A line's day off: OBSERVED, SUBSTITUTE [DAY ...] or DAYOFF DAY±N ...
struct DayOffRule {
  DayOff kind = DayOff::none;
  /// DAYOFF's weekdays and days; SUBSTITUTE's weekdays, by `on` alone
  /// (none: Saturday and Sunday).
  std::vector<WeekdayMove> moves;
  bool operator==(const DayOffRule&) const = default;
};

/// Western Easter Sunday, of the Gregorian calendar.
std::chrono::year_month_day easter_sunday(std::chrono::year year);
/// Orthodox Easter Sunday: the Julian calendar's, given as a Gregorian date.
std::chrono::year_month_day orthodox_easter_sunday(std::chrono::year year);

/// The day `rule` gives when worked out for `year`. Empty when `year` lacks
/// it: a 5th weekday the month does not have, 02-29 outside a leap year, an
/// offset that carries it into another year. An equinox or solstice falls
/// on its date in `zone`, the board's time zone (UTC's without one).
std::optional<std::chrono::sys_days> day_in(const DayRule& rule, std::chrono::year year, Clock* zone = nullptr);

struct DaySpan {
  std::chrono::sys_days first;
  std::chrono::sys_days last;
};

/// The days `rule` covers when worked out for `year`; empty when an end has
/// no date that year or the range ends before it starts. Of a range of two
/// one-off days, the part that falls in `year`.
std::optional<DaySpan> span_in(const DateRule& rule, std::chrono::year year, Clock* zone = nullptr);

/// The runs of days a rule gives in a year, in order: one at most for a
/// rule of the Gregorian calendar; for another calendar's, whose year is
/// shorter, one for each of its years that reaches into it (1 Shawwal fell
/// on 2000-01-08 and on 2000-12-27).
struct YearSpans {
  std::array<DaySpan, 3> spans{};
  std::size_t count = 0;
  const DaySpan* begin() const { return spans.data(); }
  const DaySpan* end() const { return spans.data() + count; }
  bool empty() const { return count == 0; }
};

/// Every run of days `rule` gives in `year`: span_in's first, and for
/// another calendar's the rest. A range of another calendar's dates runs
/// over the new year as a one-off range does: each year takes its part.
YearSpans spans_in(const DateRule& rule, std::chrono::year year, Clock* zone = nullptr);
/// The same, a range over the new year left whole: the run of days
/// `day` lies in, counted from its own first day.
std::optional<DaySpan> whole_span_of(const DateRule& rule, std::chrono::sys_days day, Clock* zone = nullptr);

/// The years the programs take: four digits, the calendar's own from 1000.
inline constexpr int first_year = 1000;
inline constexpr int last_year = 9999;

/// How a rule fares over all the years from first_year to last_year.
enum class RuleFate {
  falls,     // on a day of some year
  reversed,  // a range that, every year, ends before it starts
  never,     // an offset carries it out of its year, or the like, in every year
};
/// Its years as a line writes them, "SINCE 2005 UNTIL 2010"; empty for every year.
std::string years_written(const DateRule& rule);
/// The same in words, "2021 on", "until 2013", "2005 to 2010".
std::string years_held(const DateRule& rule);

/// Its years' bounds aside.
RuleFate rule_fate(const DateRule& rule);

/// The SINCE and UNTIL after a date rule at `at`, which it moves past them;
/// false with `error` for a word of them that is not followed by a year.
bool read_year_span(std::string_view text, std::size_t& at, DateRule& rule, std::string& error);

/// The weekday moves at `at`, "SUN-1 SAT+2", each a field of its own, which
/// it moves past them; false with `error` for none, one that is no weekday
/// and days, or a weekday twice. `word` names them in the error.
bool read_weekday_moves(std::string_view text, std::size_t& at, std::string_view word, std::vector<WeekdayMove>& moves,
                        std::string& error);
/// The weekday `word` names, "MON" to "SUN" in upper case.
std::optional<std::chrono::weekday> weekday_named(std::string_view word);
/// Them as a line writes them: "SUN-1 SAT+2".
std::string weekday_moves_written(const std::vector<WeekdayMove>& moves);
/// `day` moved as the first of `moves` on its weekday says; as it is on another weekday.
std::chrono::sys_days moved_day(std::chrono::sys_days day, const std::vector<WeekdayMove>& moves);

/// The IF or UNLESS of a single day at `at`, "IF FRI ELSE 1 MON FEB", where
/// there is one, into `rule`; `at` moves past it. False with `error` for one
/// that is written wrong or follows a range.
bool read_day_choice(std::string_view text, std::size_t& at, DateRule& rule, std::string& error);

/// Reads a date rule from `text` at `at`, which it moves past the rule. The
/// rule ends at a blank, a tab or the end of the text. Empty when the text is
/// not a rule; `error` then says why.
std::optional<DateRule> read_date_rule(std::string_view text, std::size_t& at, std::string& error);

}  // namespace daygem
