// What the night's run installs on each date of a day or a year, worked out
// once from the board: the holiday a day shows and those it hides, the
// screens with their shares of the day's draw, and what goes up where a
// screen can't, and with --also what the display file's other forms take.
// The views (--plan, --date, --show, the page) only format it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "calendar/holidays.h"
#include "calendar/year_holidays.h"
#include "check/model/board.h"

namespace daygem {

/// What becomes of the times of day that draw a screen.
enum class Outcome {
  installed,  // the screen goes up
  stand_in,   // it can't be installed, and DAYGEM.BBS goes up in its place
  fatal,      // neither can: the run ends with a fatal report
};

/// What the run does when it wants `screen`: its recovery takes the default screen.
Outcome outcome_of(const ScreenCheck& screen, const ScreenCheck& fallback);

/// A screen a day may install, with the times of day that draw it.
struct Share {
  std::size_t entry = 0;  // its place among the screens drawn from, 1-based; 0: the draws that find no name
  const ScreenCheck* wanted = nullptr;  // the screen the run asks for; none where the draw finds no name
  std::int32_t times = 0;               // of times_of_day; 0: never drawn
  Outcome outcome = Outcome::installed;
  /// With --also, what each of the display file's forms takes when this
  /// share's screen goes up; empty for a share never drawn.
  std::vector<SetMember> set{};

  bool drawn() const { return times > 0; }
};

/// The screen that goes up for `share`: its own, the default in its place, or none.
const ScreenCheck* installed_for(const Share& share, const ScreenCheck& fallback);

/// A holiday as the plan tells it: where its date comes from, and its screens.
struct PlanHoliday {
  const Holiday* holiday = nullptr;  // its code, name, DAYGEM.HOL line and date as written
  HolidayOrigin origin = HolidayOrigin::table;
  std::vector<std::string> screens;  // those its day draws from: its line's, or CODE.BBS
  /// A holiday the day would show, passed over because none of its screens is there.
  bool passed_over = false;
};

/// What the days of one kind install: the ordinary days, or one holiday's.
struct DayScreens {
  std::optional<PlanHoliday> holiday;  // none for the ordinary days
  bool drawn = false;                  // by the time of day, from the list or the holiday's screens
  /// Without a draw, the one screen of the whole day; with one, every screen
  /// drawn from in order (those never drawn too), then the draws that find
  /// no name, where there are some.
  std::vector<Share> shares;
};

/// The most of a day's other holidays a plan tells one by one; a DAYGEM.HOL
/// of thousands of lines on one day would make a list no sysop reads.
inline constexpr std::size_t max_hidden = 20;

struct PlannedDay {
  std::chrono::year_month_day date;
  const DayScreens* screens = nullptr;  // what the day installs; days of a kind share it
  /// The other holidays of the day, which it does not show, those passed over
  /// first; max_hidden at most.
  std::vector<PlanHoliday> hidden;
  std::size_t hidden_more = 0;  // those past max_hidden, told by count
};

/// A holiday of the table that DAYGEM.HOL turns OFF, on the day it would have had.
struct RemovedHoliday {
  const Holiday* holiday = nullptr;
  std::chrono::year_month_day date;
};

/// Without DAYGEM.HOL: a holiday of the table whose date misses its day in the year.
struct TableMiss {
  const TableHoliday* entry = nullptr;  // its code, name and date, and the line that moves it
  std::chrono::year_month_day day;      // its own day that year
};

struct Plan {
  std::vector<PlannedDay> days;           // each date planned, in order
  std::vector<RemovedHoliday> removed;    // of a year
  std::vector<RemovedHoliday> unheld;     // of a year its line's SINCE or UNTIL leaves out: the day it would have
  std::vector<TableMiss> misses;          // of a year, on a board without DAYGEM.HOL
  const DayScreens* ordinary = nullptr;   // none when every date planned is a holiday
  const ScreenCheck* fallback = nullptr;  // the default screen, as the recovery names it
  std::deque<DayScreens> kinds;           // what the days point at

  std::size_t ordinary_days() const;
};

/// Every date of `year`. Each draw table is worked out once.
Plan plan_year(const Board& board, std::chrono::year year);
/// One date.
Plan plan_date(const Board& board, std::chrono::year_month_day date);
/// What every ordinary day installs.
DayScreens ordinary_days(const Board& board);

}  // namespace daygem
