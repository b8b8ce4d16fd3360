// daygem-check: what the night's run would meet on this board, its year
// plan and one day's choice, found with the run's own modules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/screen_config.h"
#include "platform/platform.h"
#include "preview/board_codes.h"

namespace daygem {

namespace check_status {
inline constexpr int ready = 0;
inline constexpr int problem = 1;
inline constexpr int usage = 2;
}  // namespace check_status

struct CheckOptions {
  enum class Mode { check, plan, day, show, help, version, write_calendar, init };
  Mode mode = Mode::check;
  int year = 0;           // for plan
  std::string month_day;  // for day and show: "03-02"
  std::string html_dir;   // for plan: where its page goes; empty for none
  std::string config_name = config_file_name;
  int date_year = 0;              // for day: its year, 0 when not given
  std::optional<int> from_today;  // for day and show: today 0, tomorrow 1, by the clock; month_day empty
  bool quiet = false;             // for check: the problems and warnings alone
  std::string board_name;         // for init: empty for a placeholder
  std::string sysop_name;
  std::string board_package;        // for init: --for's name as given; empty for a board of DayGem's own
  std::vector<std::string> also;    // the extensions of the screens' other forms, upper case
  std::optional<CodeFamily> codes;  // for check, show and the page: --codes; none to find each screen's
  std::string country;              // for write_calendar and init: a country's code as given; empty for the table's
  std::string error;                // why the arguments are not understood; empty when they are
};

CheckOptions parse_options(const std::vector<std::string>& args);

/// The usage text, the countries' codes from the calendars built in.
std::vector<std::string> check_usage_lines();

/// Runs what the arguments ask for; returns the exit status.
int run_check(Platform& platform, const std::vector<std::string>& args);

}  // namespace daygem
