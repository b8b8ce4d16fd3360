#include "screens/choose_screen.h"

#include <cstddef>

#include "calendar/holiday_calendar.h"
#include "screens/entry_draw.h"
#include "screens/screen_paths.h"
#include "screens/time_of_day.h"

namespace daygem {

void choose_screen(RunState& state, Clock& clock) {
  if (!state.screen_name.empty()) {
    std::vector<std::string> names = holiday_screen_names(state.screen_name, state.holiday_screens);
    // Several screens are drawn from as the list is, by the time of day.
    long n = names.size() == 1 ? 1 : draw_entry(seconds_since_midnight(clock), static_cast<float>(names.size()));
    state.screen_name = names[static_cast<std::size_t>(n) - 1];
    return;
  }
  const ScreenConfig& config = state.config;
  if (config.random_count == 0) {
    state.screen_name = default_screen_name;
    return;
  }
  long n = draw_entry(seconds_since_midnight(clock), config.random_count);
  // An entry that was never read is the empty text; installation then recovers with the default.
  bool listed = n >= 1 && static_cast<std::size_t>(n) <= config.random_files.size();
  state.screen_name = listed ? config.random_files[static_cast<std::size_t>(n) - 1] : std::string();
}

}  // namespace daygem
