// Settling today's screen file name.
#pragma once

#include <cstddef>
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
  bool draws() const { return kind != Kind::one_screen; }
};

ScreenChoice screen_choice(const std::optional<DayHoliday>& holiday, const ScreenConfig& config);

/// The 1-based entry a draw at `seconds` takes: of the holiday's screens, or
/// of the list as read; 0 for an entry the reader never reached.
std::size_t drawn_entry(const ScreenChoice& choice, const ScreenConfig& config, float seconds);

/// The screen the run installs, with `seconds` the time of a draw (unused
/// when there is none); the empty text for an entry never read, which
/// installation then recovers from with the default.
std::string chosen_screen(const ScreenChoice& choice, const ScreenConfig& config, float seconds);

}  // namespace daygem
