/*
 * Decides which screen a day puts up, in two stages. The screen_choice overloads settle, without a
 * time, on one name or on a draw; chosen_screen then gives the name, using the seconds only where
 * there is a draw. A list draw keeps no copy of the list, so both stages need the same config.
 */
#include "screens/choose_screen.h"

#include <algorithm>

#include "screens/entry_draw.h"
#include "screens/screen_paths.h"

namespace daygem {

ScreenChoice screen_choice(const std::optional<DayHoliday>& holiday, const ScreenConfig& config) {
  ScreenChoice choice;
  if (holiday) {
    std::vector<std::string> names = holiday_screen_names(holiday->code, holiday->screens, holiday->place,
                                                          holiday->left);
    if (names.size() == 1) {
      choice.screen = std::move(names.front());
    } else {
      choice.kind = ScreenChoice::Kind::holiday_draw;
      choice.holiday_screens = std::move(names);
    }
  } else if (config.random_count == 0) {
    choice.screen = default_screen_name;
  } else {
    choice.kind = ScreenChoice::Kind::list_draw;
  }
  return choice;
}

ScreenChoice screen_choice(const std::vector<DayHoliday>& day, const ScreenConfig& config,
                           const ScreenMissing& missing) {
  if (day.empty()) return screen_choice(std::nullopt, config);
  for (std::size_t i = 0; i < day.size() && i < max_day_holidays; ++i) {
    const DayHoliday& holiday = day[i];
    std::vector<std::string> names = holiday_screen_names(holiday.code, holiday.screens, holiday.place, holiday.left);
    // The search stops at the first name that is there, so a holiday with one of its several
    // screens present is kept.
    if (std::all_of(names.begin(), names.end(), missing)) continue;
    ScreenChoice choice = screen_choice(holiday, config);
    choice.passed_over = i;
    return choice;
  }
  return screen_choice(day.front(), config);
}

std::size_t drawn_entry(const ScreenChoice& choice, const ScreenConfig& config, float seconds) {
  if (choice.kind == ScreenChoice::Kind::holiday_draw)
    return static_cast<std::size_t>(draw_entry(seconds, static_cast<float>(choice.holiday_screens.size())));
  long n = draw_entry(seconds, config.random_count);
  // The count may exceed the files read: a count of 5 draws 4 at 0 s, which gives 0 with two
  // files. Testing n >= 1 first keeps a negative n from becoming a huge index.
  bool listed = n >= 1 && static_cast<std::size_t>(n) <= config.random_files.size();
  return listed ? static_cast<std::size_t>(n) : 0;
}

std::string chosen_screen(const ScreenChoice& choice, const ScreenConfig& config, float seconds) {
  if (!choice.draws()) return choice.screen;
  std::size_t n = drawn_entry(choice, config, seconds);
  if (choice.kind == ScreenChoice::Kind::holiday_draw) return choice.holiday_screens[n - 1];
  return n == 0 ? std::string() : config.random_files[n - 1];
}

}  // namespace daygem
