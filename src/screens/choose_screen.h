// Settling today's screen file name.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "core/screen_config.h"

namespace daygem {

/// How a day's screen is settled, made without the clock: one screen (a
/// holiday's only one, or DAYGEM.BBS on an ordinary day with a count of 0),
/// or a draw by the time of day among a holiday's screens or the list.
struct ScreenChoice {
  enum class Kind { one_screen, holiday_draw, list_draw };
  Kind kind = Kind::one_screen;
  std::string screen;                        // one_screen
  std::vector<std::string> holiday_screens;  // holiday_draw: drawn from as the list is, the count being theirs
  /// The day's holidays before the one taken, none of whose screens is there.
  std::size_t passed_over = 0;
  bool draws() const { return kind != Kind::one_screen; }
};

ScreenChoice screen_choice(const std::optional<DayHoliday>& holiday, const ScreenConfig& config);

/// Whether the screen the run names so is not there at all.
using ScreenMissing = std::function<bool(const std::string&)>;

/// The most of a day's holidays the run looks through for a screen that is
/// there: a DAYGEM.HOL of thousands of lines on one day costs no more.
inline constexpr std::size_t max_day_holidays = 8;

/// The choice of a day whose holidays are `day`, the one shown first: a
/// holiday none of whose screens is there gives way to the next that has
/// one, before DAYGEM.BBS stands in. Where none has one the first stays, and
/// the missing screen's recovery puts up DAYGEM.BBS as ever. Asks `missing`
/// of the first max_day_holidays at most; the run and the check both decide here.
ScreenChoice screen_choice(const std::vector<DayHoliday>& day, const ScreenConfig& config,
                           const ScreenMissing& missing);

/// The 1-based entry a draw at `seconds` takes: of the holiday's screens, or
/// of the list as read; 0 for an entry the reader never reached.
std::size_t drawn_entry(const ScreenChoice& choice, const ScreenConfig& config, float seconds);

/// The screen the run installs, with `seconds` the time of a draw (unused
/// when there is none); the empty text for an entry never read, which
/// installation then recovers from with the default.
std::string chosen_screen(const ScreenChoice& choice, const ScreenConfig& config, float seconds);

}  // namespace daygem
