#include "run/daygem_run.h"

#include <new>

#include "calendar/date_pieces.h"
#include "calendar/year_holidays.h"
#include "config/read_config.h"
#include "console/console.h"
#include "console/greeting.h"
#include "core/errors.h"
#include "run/board_turns.h"
#include "run/command_line.h"
#include "run/reports.h"
#include "run/run_state.h"
#include "screens/choose_screen.h"
#include "screens/install_screen.h"
#include "screens/screen_paths.h"
#include "screens/screen_source.h"
#include "screens/sibling_screens.h"
#include "screens/time_of_day.h"
#include "textfile/file_replacement.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

/// Runs `stage`; running out of memory is error 7, as any other failure.
template <typename Stage>
void guarded(Stage stage) {
  try {
    stage();
  } catch (const std::bad_alloc&) {
    raise_error(error::out_of_memory);
  }
}

/// From the configuration to today's screen name; `route` follows along.
/// False, with nothing shown, when `also` names the display file's own
/// extension: the arguments are refused, and the board left as it is.
bool settle_screen(Platform& platform, Console& console, TextFile& file, RunState& state, ErrorRoute& route,
                   const std::vector<std::string>& also) {
  DatePieces today = split_date(platform.clock.date_text());
  state.month_day = today.month_day;
  state.year_text = today.year_text;
  route = ErrorRoute::report_config;
  read_config(file, state.config_name, state.config);
  for (const std::string& extension : also)
    if (is_own_extension(state.config, extension)) {
      state.own_extension = extension;
      return false;
    }
  // Never fails: without a readable DAYGEM.HOL the table stands.
  HolidayCalendar holidays = board_calendar(platform.files, &platform.clock);
  state.month_name = month_name(state.month_day);
  show_greeting(console, state.config);
  state.day_text = day_text(state.month_day);
  show_list(console, state.config, state.month_name, state.day_text, state.year_text);
  std::vector<DayHoliday> day = holidays_of_day(holidays, state.month_day, state.year_text, max_day_holidays);
  ScreenChoice choice = screen_choice(
      day, state.config, [&](const std::string& name) { return screen_missing(platform.files, state.config, name); });
  // The time of day is read only for a draw.
  ScreenChoice shown = choice.passed_over > 0 ? screen_choice(day.front(), state.config) : choice;
  const float seconds = choice.draws() || shown.draws() ? seconds_since_midnight(platform.clock) : 0;
  state.screen_name = chosen_screen(choice, state.config, seconds);
  if (choice.passed_over > 0)
    announce_stand_in(console, chosen_screen(shown, state.config, seconds), state.screen_name);
  return true;
}

}  // namespace

int run_daygem(Platform& platform, std::string_view config_name, int wait_seconds,
               const std::vector<std::string>& also) {
  Console console(platform.console);
  // Two runs on one board at once would each replace the other's screen.
  BoardTurns turns(platform.files, console, wait_seconds);
  TextFile file(platform.files);
  RunState state;
  state.config_name = config_name;
  // The display file and its other forms land together.
  ReplacementSet set(platform.files);
  Installation installation{state.config, file, console, platform, std::nullopt, &set, std::string(config_name)};
  ErrorRoute route = ErrorRoute::fatal;

  // The one place a raised error is handled: by the route the run has reached.
  try {
    try {
      guarded([&] {
        console.clear_screen();
        // Whoever kept the board through the whole wait has it; this run leaves it be.
        if (!turns.take_config(config_name)) return;
        if (!settle_screen(platform, console, file, state, route, also)) return;
        if (!turns.take_display_directory(display_path(state.config))) return;
        // A set that a kill cut short is finished, under the file's turn,
        // before anything else touches the display file or its forms.
        if (!turns.take_display_file(display_path(state.config))) return;
        finish_unfinished_set(installation, also);
        // Looked at once the file is ours, and again after a finish that may
        // have put a new file in its place: no other run changes it now.
        installation.display = turns.take_display_file(display_path(state.config));
        if (!installation.display) return;
        route = ErrorRoute::recover_screen;
        install_screen(installation, state.screen_name);
        file.close_all();
        // The other forms follow the screen the display file takes; a run
        // that installs none leaves them with yesterday's, as it leaves it.
        install_siblings(installation, state.screen_name, also);
      });
    } catch (const RunError& raised) {
      // Each route is taken once: whatever fails on it is fatal.
      switch (route) {
        case ErrorRoute::report_config:
          report_config_failure(console, raised.number());
          guarded([&] { file.close_all(); });
          break;
        case ErrorRoute::recover_screen:
          guarded([&] {
            state.screen_name = recover_screen(installation, state.screen_name);
            install_screen(installation, state.screen_name);
            file.close_all();
            install_siblings(installation, state.screen_name, also);
          });
          break;
        case ErrorRoute::fatal: throw;
      }
    }
  } catch (const RunError& raised) {
    report_fatal(console, raised);
    // The report is out; a file that still fails to close has nothing left to tell.
    try {
      file.close_all();
    } catch (const RunError&) {
    }
  }
  console.finish();
  if (!state.own_extension.empty()) {
    platform.console.write_stderr(
        usage_error_text("--also " + state.own_extension + " is the display file's own extension"));
    return 2;
  }
  return 0;
}

}  // namespace daygem
