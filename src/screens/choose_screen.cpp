#include "screens/choose_screen.h"

#include <cstddef>

#include "screens/entry_draw.h"
#include "screens/screen_paths.h"
#include "screens/time_of_day.h"

namespace daygem {

void choose_screen(RunState& state, Clock& clock) {
  if (!state.screen_name.empty()) {
    state.screen_name += ".BBS";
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
