#include "run/daygem_run.h"

#include <functional>
#include <new>

#include "calendar/date_pieces.h"
#include "calendar/year_holidays.h"
#include "config/read_config.h"
#include "console/console.h"
#include "console/greeting.h"
#include "run/end_of_run.h"
#include "core/errors.h"
#include "run/reports.h"
#include "core/run_state.h"
#include "platform/file_lock.h"
#include "screens/choose_screen.h"
#include "screens/install_screen.h"
#include "textfile/text_file.h"

namespace daygem {

int run_daygem(Platform& platform, std::string_view config_name) {
  // Two runs on one board at once would each replace the other's screen.
  FileLock board(platform.files, config_name);
  Console console(platform.console);
  TextFile file(platform.files);
  EndOfRun end;
  end.at_end_of_run([&] { file.close_all(); });
  RunState state;
  state.config_name = config_name;
  HolidayCalendar holidays;
  Installation installation{state, file, console, platform};
  ErrorRoute route = ErrorRoute::fatal;

  std::function<void()> stages = [&] {
    console.clear_screen();
    split_date(platform.clock.date_text(), state);
    route = ErrorRoute::report_config;
    read_config(file, state.config_name, state.config);
    // Never fails: without a readable DAYGEM.HOL the table stands.
    holidays = board_calendar(platform.files);
    name_month(state);
    show_greeting(console, state.config);
    take_day(state);
    show_list(console, state);
    look_up_holiday(holidays, state);
    choose_screen(state, platform.clock);
    route = ErrorRoute::recover_screen;
    install_screen(installation);
    end.carry_out();
  };

  // The one place a raised error is handled: by the route the run has reached.
  for (;;) {
    try {
      try {
        stages();
      } catch (const std::bad_alloc&) {
        raise_error(error::out_of_memory);
      }
      break;
    } catch (const RunError& raised) {
      if (route == ErrorRoute::report_config) {
        report_config_failure(console, raised.number());
        stages = [&] { end.carry_out(); };
        route = ErrorRoute::fatal;
        continue;
      }
      if (route == ErrorRoute::recover_screen) {
        route = ErrorRoute::fatal;
        stages = [&] {
          recover_screen(installation);
          install_screen(installation);
          end.carry_out();
        };
        continue;
      }
      report_fatal(console, raised);
      // The report is out; a file that still fails to close has nothing left to tell.
      try {
        end.carry_out();
      } catch (const RunError&) {
      }
      break;
    }
  }
  console.finish();
  return 0;
}

}  // namespace daygem
