#include "check/day_screens.h"

#include <cstdio>

#include "check/findings.h"
#include "core/errors.h"
#include "credits/credit_line.h"
#include "screens/screen_paths.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

std::string listed(const std::vector<std::string>& reasons) {
  std::string text;
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) text += i + 1 == reasons.size() ? " and " : ", ";
    text += reasons[i];
  }
  return text;
}

/// DAYGEM.BBS where it stands in, or the fatal entry when it can't.
DayScreen stand_in(const ScreenCheck& fallback, const ScreenCheck& failed, const std::string& reasons,
                   const std::string& context, std::int32_t times) {
  if (fallback.installs()) return {fallback, context + "in place of " + reasons, times, false};
  return {failed,
          context + reasons + ", and " + default_screen_name + " (" + screen_fault(fallback) +
              ") can't stand in: the run ends with a fatal report",
          times, true};
}

}  // namespace

std::string share_text(std::int32_t times) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * times / times_of_day);
  return text;
}

std::vector<DayScreen> day_screens(FileSystem& files, const ConfigReading& reading, const DayPlan& plan) {
  const ScreenConfig& config = reading.config;
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  fallback.name = default_screen_name;
  if (!plan.drawn) {
    ScreenCheck screen = check_screen(files, config, plan.screen_name);
    std::string when = plan.holiday_code.empty()
                           ? "every ordinary day: the count on line " +
                                 std::to_string(reading.line_of(ConfigField::random_count)) + " is " +
                                 count_text(config.random_count)
                           : "all day: " + plan.month_day + " is " + plan.holiday_code + " in the holiday table";
    if (screen.installs()) return {{screen, when, times_of_day, false}};
    return {stand_in(fallback, screen, shown(screen.name) + " (" + screen_fault(screen) + ")", when + ", ",
                     times_of_day)};
  }
  std::vector<DayScreen> screens;
  std::vector<std::string> reasons;
  std::int32_t stand_in_times = 0;
  std::optional<ScreenCheck> failed;
  std::vector<ScreenCheck> entries;
  for (const std::string& entry : config.random_files) entries.push_back(check_screen(files, config, entry));
  for (const DrawShare& share : ordinary_day_draws(config)) {
    std::string line =
        share.entry == 0 ? "" : std::to_string(reading.line_of(ConfigField::random_file, share.entry));
    if (share.entry != 0 && entries[share.entry - 1].installs()) {
      screens.push_back({entries[share.entry - 1],
                         "drawn " + share_text(share.times) + " of the day: line " + line + " of " +
                             config_file_name,
                         share.times, false});
      continue;
    }
    stand_in_times += share.times;
    if (share.entry == 0) {
      reasons.push_back("the draws that find no name in the list (" + share_text(share.times) + ")");
      continue;
    }
    const ScreenCheck& entry = entries[share.entry - 1];
    if (!failed) failed = entry;
    reasons.push_back(shown(entry.name) + " of line " + line + " (" + screen_fault(entry) + ", " +
                      share_text(share.times) + ")");
  }
  if (stand_in_times > 0)
    screens.push_back(stand_in(fallback, failed ? *failed : fallback, listed(reasons),
                               "drawn " + share_text(stand_in_times) + " of the day, ", stand_in_times));
  return screens;
}

InstalledBytes installed_bytes(FileSystem& files, const std::string& path) {
  InstalledBytes installed;
  TextFile file(files);
  try {
    file.open_read(path);
    // As the stamp: a screen with no first line is no screen.
    if (file.at_end()) raise_error(error::input_past_end);
    installed.bytes = stamp_first_line(file.read_rest());
  } catch (const RunError& raised) {
    installed.error = raised.number();
    installed.bytes.clear();
  }
  file.close();
  return installed;
}

}  // namespace daygem
