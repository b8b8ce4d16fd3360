// The holidays a board keeps: the built-in table with DAYGEM.HOL's lines
// applied, and which one a day shows. The run and daygem-check both ask here.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calendar/date_rule.h"
#include "calendar/holiday_file.h"

namespace daygem {

struct Holiday {
  std::string code;
  /// The table's name of the code; for a code the table lacks, the comment
  /// of its line. May be empty.
  std::string name;
  DateRule date;
  std::vector<std::string> screens;  // as DAYGEM.HOL names them; none: CODE.BBS
  int line = 0;                      // its DAYGEM.HOL line; 0 for the table's own
  std::size_t table_entry = 0;       // its place in the table, for the table's own
  std::string date_text;             // as written: "EASTER-2", or the table's "04-17"
  DayOffRule day_off;                // its line's OBSERVED, SUBSTITUTE or DAYOFF
  bool table_off = false;            // its file switches the table off: no code is the table's
  bool sighted = false;              // its line's SIGHTED: its days are those expected

  bool from_file() const { return line > 0; }
  /// A code of the table that the file gives a date of its own.
  bool moved() const;
  /// A code of the table that the file dates on the table's own day, as
  /// "XMAS 12-25 XMAS1.ANS": the line names its screens, it moves nothing.
  bool keeps_table_date() const;
  /// A code the table lacks.
  bool added() const;
};

struct HolidayCalendar {
  std::vector<Holiday> holidays;  // the table's that stay, in table order, then the file's, in line order
  /// The table's codes that the file turns OFF and dates no other way.
  std::vector<Holiday> turned_off;
  /// The board's time zone, where the equinoxes and solstices fall; UTC without one.
  Clock* zone = nullptr;
};

/// The table alone, as a board without DAYGEM.HOL has it.
HolidayCalendar built_in_calendar();
/// The table with the file's lines applied: a line for a code of the table
/// replaces its date, OFF removes it, any other code is added. With TABLE
/// OFF there is no table: every line adds its holiday.
HolidayCalendar holiday_calendar(const HolidayFile& file, Clock* zone = nullptr);

/// Whether `a` is the one shown where `a` and `b` fall on one day: a single
/// day before a range, then a line of the file before the table, then an
/// earlier line before a later one.
bool shown_before(const Holiday& a, const Holiday& b);

/// The holidays that fall on `day`, the one shown first: each on its own
/// days, and one with OBSERVED or SUBSTITUTE on its day off as well.
std::vector<const Holiday*> holidays_on(const HolidayCalendar& calendar, std::chrono::sys_days day);
/// The same for each day of `year`, 1 January first.
std::vector<std::vector<const Holiday*>> holidays_of_year(const HolidayCalendar& calendar, std::chrono::year year);

/// The date of another calendar `holiday` gives `day`, "15 Nisan 5786", and
/// for one SIGHTED ", expected"; empty for a holiday of the Gregorian calendar.
std::string other_date_words(const Holiday& holiday, std::chrono::sys_days day);

/// Whether `day` is a day off `holiday` adds, not one of its own days.
bool is_day_off(const Holiday& holiday, std::chrono::sys_days day, Clock* zone = nullptr);

/// The screens a holiday's day draws from: those its line names, or CODE.BBS.
/// With `place`, each ## of a name becomes the day's place in its range,
/// and each %% the days `left` until the day after the range's last.
std::vector<std::string> holiday_screen_names(std::string_view code, const std::vector<std::string>& named,
                                              int place = 0, int left = 1);

/// Where `##` stands in a screen name for the day's place in its range.
inline constexpr std::string_view place_mark = "##";
/// Where `%%` stands for the days left: 1 on the range's last day.
inline constexpr std::string_view left_mark = "%%";
/// `name` with each ## the place and each %% the days left, two digits at
/// least: ADV##.BBS, 5: ADV05.BBS; XCD%%.BBS, left 24: XCD24.BBS.
std::string screen_of_place(std::string_view name, int place, int left = 1);
/// Whether any of a holiday's named screens holds ## or %%.
bool names_places(const std::vector<std::string>& named);
/// Whether any of them holds %%.
bool names_left(const std::vector<std::string>& named);

/// The place of `day` in `holiday`'s range: 1 on its first day, 1 on a single
/// day. A range that starts on 01-01 carries on the count of a range of the
/// same code ending on the 12-31 before, as a sysop writes one over the new
/// year in two lines. A day the holiday reaches outside its range (a day off
/// that stands in for one) is asked with the day it stands in for; asked as
/// is, it is 1.
int day_place(const HolidayCalendar& calendar, const Holiday& holiday, std::chrono::sys_days day);
/// day_place over many days and holidays of one calendar, as a plan asks it:
/// which ranges of a code end each year is looked up once a year, not once a
/// day, so a file of thousands of ranges of one code stays quick.
class DayPlaces {
 public:
  explicit DayPlaces(const HolidayCalendar& calendar);
  int of(const Holiday& holiday, std::chrono::sys_days day);
  /// The days from `day` until the day after the range's last, 1 on its last
  /// day or a single day; a range ending on 12-31 counts on through one of
  /// the same code starting on the 01-01 after, as `of` counts back.
  int left(const Holiday& holiday, std::chrono::sys_days day);
  const HolidayCalendar& calendar() const { return calendar_; }

 private:
  /// The range of `holiday`'s code, other than it, that ends on 12-31 of `before`.
  const Holiday* ending_year(const Holiday& holiday, std::chrono::year before);
  /// The range of `holiday`'s code, other than it, that starts on 01-01 of `after`.
  const Holiday* starting_year(const Holiday& holiday, std::chrono::year after);

  const HolidayCalendar& calendar_;
  struct Enders {
    std::vector<const Holiday*> ranges;  // in line order, those whose last day may be a 12-31
    /// By year, where there are more than two: the first two that end on its 12-31.
    std::unordered_map<int, std::array<const Holiday*, 2>> by_year;
  };
  std::unordered_map<std::string, Enders> year_enders_;                         // by code
  std::unordered_map<std::string, std::vector<const Holiday*>> year_starters_;  // by code: may start on a 01-01
};

/// Every place the holiday's days take in some year, in order; the first `most` of them.
std::vector<int> holiday_places(const HolidayCalendar& calendar, const Holiday& holiday);
std::vector<int> holiday_places(DayPlaces& places, const Holiday& holiday, std::size_t most = SIZE_MAX);
/// A day of a range as its screen names count it.
struct DayCount {
  int place = 1;
  int left = 1;
  auto operator<=>(const DayCount&) const = default;
};
/// Every place and days left together the holiday's days take in some year,
/// by place; the first `most` of them.
std::vector<DayCount> holiday_counts(DayPlaces& places, const Holiday& holiday, std::size_t most = SIZE_MAX);

/// The holiday a day shows, as the run looks it up.
struct DayHoliday {
  std::string code;
  std::vector<std::string> screens;  // as DAYGEM.HOL names them; none: CODE.BBS
  int place = 1;                     // the day's place in the holiday's range, for ## in the screens
  int left = 1;                      // the days left until the day after the range's last, for %%
};

/// The holiday that `month_day` ("12-25") of `year_text` ("1992") falls on,
/// the one shown first; none on an ordinary day.
std::optional<DayHoliday> holiday_of_day(const HolidayCalendar& calendar, std::string_view month_day,
                                         std::string_view year_text);
/// The same of `day`, whose holidays are known, `on` as holidays_on gives
/// them: a year's, worked out once, cost no look through the calendar per day.
std::optional<DayHoliday> holiday_of_day(const HolidayCalendar& calendar, const std::vector<const Holiday*>& on,
                                         std::chrono::sys_days day);
/// Every holiday of the day as holiday_of_day gives the first, in the order
/// they are shown; the first `most` of them.
std::vector<DayHoliday> holidays_of_day(const HolidayCalendar& calendar, std::string_view month_day,
                                        std::string_view year_text, std::size_t most);
std::vector<DayHoliday> holidays_of_day(const HolidayCalendar& calendar, const std::vector<const Holiday*>& on,
                                        std::chrono::sys_days day, std::size_t most);

}  // namespace daygem
