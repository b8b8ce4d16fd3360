#include "check/day_screens.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "calendar/year_holidays.h"
#include "check/findings.h"
#include "check/screen_words.h"
#include "check/words.h"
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

/// The screens of a day that draws from `entries`; `where` names entry n (1-based).
std::vector<DayScreen> drawn_screens(const std::vector<ScreenCheck>& entries, const std::vector<DrawShare>& draws,
                                     const ScreenCheck& fallback, const std::function<std::string(std::size_t)>& where) {
  std::vector<DayScreen> screens;
  std::vector<std::string> reasons;
  std::int32_t stand_in_times = 0;
  std::optional<ScreenCheck> failed;
  for (const DrawShare& share : draws) {
    if (share.entry != 0 && entries[share.entry - 1].installs()) {
      screens.push_back(
          {entries[share.entry - 1], "drawn " + share_text(share.times) + " of the day: " + where(share.entry),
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
    reasons.push_back(shown(entry.name) + " of " + where(share.entry) + " (" + screen_fault(entry) + ", " +
                      share_text(share.times) + ")");
  }
  if (stand_in_times > 0)
    screens.push_back(stand_in(fallback, failed ? *failed : fallback, listed(reasons),
                               "drawn " + share_text(stand_in_times) + " of the day, ", stand_in_times));
  return screens;
}

std::vector<DayScreen> one_screen(const ScreenCheck& screen, const ScreenCheck& fallback, const std::string& when) {
  if (screen.installs()) return {{screen, when, times_of_day, false}};
  return {stand_in(fallback, screen, shown(screen.name) + " (" + screen_fault(screen) + ")", when + ", ",
                   times_of_day)};
}

std::optional<YearHoliday> holiday_on(FileSystem& files, int year, std::string_view month_day) {
  using namespace std::chrono;
  unsigned month = static_cast<unsigned>(std::stoi(std::string(month_day.substr(0, 2))));
  unsigned day = static_cast<unsigned>(std::stoi(std::string(month_day.substr(3, 2))));
  for (YearHoliday& holiday : year_holidays(files, std::chrono::year{year}))
    if (holiday.shown && holiday.date.month() == std::chrono::month{month} && holiday.date.day() == std::chrono::day{day})
      return std::move(holiday);
  return std::nullopt;
}

}  // namespace

std::vector<DrawShare> draws_among(const std::vector<std::string>& names) {
  if (names.size() == 1) return {{1, times_of_day}};
  ScreenConfig drawn;
  drawn.random_count = static_cast<float>(names.size());
  drawn.random_files = names;
  return ordinary_day_draws(drawn);
}

std::vector<DayScreen> day_screens(FileSystem& files, const ConfigReading& reading, int year,
                                   std::string_view month_day) {
  const ScreenConfig& config = reading.config;
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  fallback.name = default_screen_name;
  if (std::optional<YearHoliday> holiday = holiday_on(files, year, month_day)) {
    std::string what = std::string(month_day) + " is " + holiday->code +
                       (holiday->name.empty() ? "" : " (" + holiday->name + ")") +
                       (holiday->line > 0 ? " by line " + std::to_string(holiday->line) + " of DAYGEM.HOL"
                                          : std::string(" in the holiday table"));
    std::vector<ScreenCheck> entries;
    for (const std::string& name : holiday->screens) entries.push_back(check_screen(files, config, name));
    if (entries.size() == 1) return one_screen(entries.front(), fallback, "all day: " + what);
    std::size_t count = entries.size();
    return drawn_screens(entries, draws_among(holiday->screens), fallback, [&](std::size_t n) {
      return "screen " + std::to_string(n) + " of " + std::to_string(count) + ", " + what;
    });
  }
  DayPlan plan = ordinary_plan(config);
  if (!plan.drawn)
    return one_screen(check_screen(files, config, plan.screen_name), fallback,
                      "every ordinary day: the count on line " +
                          std::to_string(reading.line_of(ConfigField::random_count)) + " is " +
                          count_text(config.random_count));
  std::vector<ScreenCheck> entries;
  for (const std::string& entry : config.random_files) entries.push_back(check_screen(files, config, entry));
  return drawn_screens(entries, ordinary_day_draws(config), fallback, [&](std::size_t n) {
    return "line " + std::to_string(reading.line_of(ConfigField::random_file, n)) + " of " + config_file_name;
  });
}

}  // namespace daygem
