#include "check/findings/screen_findings.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "core/errors.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

/// A screen that fails in the stamp looks there to anyone who opens it, and
/// fails every night it is wanted: a problem even where DAYGEM.BBS stands in.
Severity unstampable_severity(const ScreenCheck& screen, Severity otherwise) {
  return screen.stamp_error != 0 ? Severity::problem : otherwise;
}

/// The list's entries that are not there, grouped by what is wrong with them.
class ListFaults {
 public:
  ListFaults(const Board& board, Severity severity) : board_(board), severity_(severity) {}

  void add(std::size_t entry, int line) {
    const ScreenCheck& screen = *board_.entries[entry - 1];
    std::string fault = fault_words(screen);
    auto [at, fresh] = by_fault_.try_emplace(
        fault, Group{{}, Finding(severity_of(screen), FindingKind::list_screen_faulty, screen.path, {}, ""), ""});
    Group& group = at->second;
    if (fresh) {
      order_.push_back(fault);
      group.first = "line " + std::to_string(line) + ": " + field_words(ConfigField::random_file, entry) + ", " +
                    shown(screen.path) + ", is " + fault + ": on the days it is drawn " +
                    fallback_words(*board_.fallback) + ".";
    }
    group.lines.push_back(line);
    add_detail(group.finding, "line " + std::to_string(line) + ": " + shown(screen.path));
  }

  void report(Findings& findings) {
    for (const std::string& fault : order_) {
      Group& group = by_fault_.at(fault);
      if (group.lines.size() == 1) {
        findings.push_back({group.finding.severity, FindingKind::list_screen_faulty, group.finding.subject,
                            figures_of(group.lines), group.first});
        continue;
      }
      group.finding.figures = figures_of(group.lines);
      group.finding.text = line_list(group.lines) + ": " + std::to_string(group.lines.size()) +
                           " screens of the list are " + fault + ": on the days they are drawn " +
                           fallback_words(*board_.fallback) + ":";
      findings.push_back(std::move(group.finding));
    }
  }

 private:
  struct Group {
    std::vector<int> lines;
    Finding finding;
    std::string first;  // the one entry's words, when it stays alone
  };
  Severity severity_of(const ScreenCheck& screen) const { return unstampable_severity(screen, severity_); }

  const Board& board_;
  Severity severity_;
  std::map<std::string, Group> by_fault_;
  std::vector<std::string> order_;
};

}  // namespace

bool fallback_needed(const Board& board, const DayScreens& ordinary) {
  if (std::any_of(ordinary.shares.begin(), ordinary.shares.end(),
                  [](const Share& share) { return share.drawn() && share.outcome != Outcome::installed; }))
    return true;
  return std::any_of(board.holidays.begin(), board.holidays.end(),
                     [](const HolidayScreen& holiday) { return !holiday.screen->installs(); });
}

bool lost_to(int open_error, bool directory_broken) {
  int e = open_error;
  return directory_broken && (e == error::file_not_found || e == error::path_not_found || e == error::bad_file_name);
}

void report_ordinary_days(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings) {
  const ConfigReading& reading = board.reading;
  if (!ordinary.drawn) {
    if (ordinary.shares.front().wanted->name == default_screen_name)
      findings.push_back({Severity::note, FindingKind::ordinary_count_zero, "",
                          figures_of(reading.line_of(ConfigField::random_count)),
                          "line " + std::to_string(reading.line_of(ConfigField::random_count)) + ": the count is " +
                              count_text(reading.config.random_count) + ": on ordinary days the run installs " +
                              default_screen_name + "."});
    return;
  }
  std::vector<int> there_lines;
  ListFaults faults(board, board.fallback->installs() ? Severity::warning : Severity::problem);
  for (std::size_t i = 0; i < board.entries.size(); ++i) {
    const ScreenCheck& entry = *board.entries[i];
    int line = reading.line_of(ConfigField::random_file, i + 1);
    if (entry.there())
      there_lines.push_back(line);
    else if (!lost_to(entry.open_error, directory_broken) && !entry.refused())
      faults.add(i + 1, line);
  }
  faults.report(findings);
  if (there_lines.empty()) return;
  std::string lines = line_list(there_lines);
  std::size_t all = board.entries.size();
  std::vector<long long> figures = figures_of(there_lines);
  figures.push_back(static_cast<long long>(there_lines.size()));
  figures.push_back(static_cast<long long>(all));
  if (there_lines.size() == all)
    findings.push_back({Severity::ok, FindingKind::ordinary_screens_there, "", figures,
                        lines + ": " +
                            (all == 1 ? std::string("the screen for ordinary days is")
                                      : "the " + std::to_string(all) + " screens for ordinary days are all") +
                            " there."});
  else
    findings.push_back({Severity::ok, FindingKind::ordinary_screens_there, "", figures,
                        lines + ": " + std::to_string(there_lines.size()) + " of the " + std::to_string(all) +
                            " screens for ordinary days " + (there_lines.size() == 1 ? "is" : "are") + " there."});
}

void report_default(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings) {
  const ScreenCheck& fallback = *board.fallback;
  const std::string named = screen_path(board.config(), default_screen_name);
  std::string path = shown(named);
  if (fallback.there()) {
    findings.push_back({Severity::ok,
                        FindingKind::default_there,
                        named,
                        {},
                        std::string(default_screen_name) + ", the default screen, is there: " + path + "."});
    return;
  }
  if (lost_to(fallback.open_error, directory_broken) || fallback.refused()) return;
  std::string text = path + ", the default screen, is " + fault_words(fallback);
  if (fallback_needed(board, ordinary))
    findings.push_back({Severity::problem,
                        FindingKind::default_faulty_needed,
                        named,
                        {},
                        text + ": where the run falls back on it, it ends with a fatal report."});
  else
    findings.push_back({Severity::warning,
                        FindingKind::default_faulty_spare,
                        named,
                        {},
                        text + ": the run has nothing to fall back on if a screen goes missing."});
}

namespace {

/// The holiday screens that can't be installed, by what is wrong with them.
struct HolidayFaults {
  std::vector<const ScreenCheck*> there;
  std::map<std::string, std::vector<const ScreenCheck*>> by_fault;
  // The screens of a range's days, by holiday and fault, each told under one line.
  std::map<std::pair<const Holiday*, std::string>, std::vector<const HolidayScreen*>> days_by_fault;
  std::map<const Holiday*, std::size_t> days_of;
  std::vector<std::pair<const Holiday*, std::string>> days_order;
};

HolidayFaults holiday_faults(const Board& board, bool directory_broken) {
  HolidayFaults faults;
  for (const HolidayScreen& holiday : board.holidays) {
    if (holiday.place > 0) ++faults.days_of[holiday.holiday];
    if (holiday.screen->there()) {
      faults.there.push_back(holiday.screen);
      continue;
    }
    if (lost_to(holiday.screen->open_error, directory_broken) || holiday.screen->refused()) continue;
    std::string fault = fault_words(*holiday.screen);
    if (holiday.place == 0) {
      faults.by_fault[fault].push_back(holiday.screen);
      continue;
    }
    auto [at, fresh] = faults.days_by_fault.try_emplace({holiday.holiday, std::move(fault)});
    if (fresh) faults.days_order.push_back(at->first);
    at->second.push_back(&holiday);
  }
  return faults;
}

void report_holidays_there(const std::vector<const ScreenCheck*>& there, std::size_t all, Findings& findings) {
  if (there.size() == all)
    findings.push_back({Severity::ok, FindingKind::holiday_screens_there, "", figures_of(all, all),
                        "all " + std::to_string(all) + " holiday screens are there."});
  else if (!there.empty())
    findings.push_back({Severity::ok, FindingKind::holiday_screens_there, "", figures_of(there.size(), all),
                        std::to_string(there.size()) + " of the " + std::to_string(all) + " holiday screens " +
                            (there.size() == 1 ? "is" : "are") + " there: " + names_of(there) + "."});
}

using Wanting = std::map<const ScreenCheck*, std::vector<std::chrono::sys_days>>;

/// The days of the twelve months from `today` that want each screen the run
/// can't install; `passed_over`: the missing screens of days that give way
/// to their next holiday.
Wanting days_wanting(const Board& board, std::chrono::year_month_day today, std::set<const ScreenCheck*>& passed_over) {
  using namespace std::chrono;
  Wanting wanting;
  const sys_days from{today};
  const sys_days until = from + days{365};
  for (year y = today.year(); y <= today.year() + years{1}; ++y) {
    Plan plan = plan_year(board, y);
    for (const PlannedDay& day : plan.days) {
      const sys_days at{day.date};
      if (at < from || at >= until) continue;
      for (const Share& share : day.screens->shares)
        if (share.wanted != nullptr && share.outcome != Outcome::installed) wanting[share.wanted].push_back(at);
      for (const PlanHoliday& hidden : day.hidden)
        if (hidden.passed_over)
          for (const std::string& name : hidden.screens) passed_over.insert(&board.screen(name));
    }
  }
  return wanting;
}

/// The days that want any of `screens`, the earliest first.
template <class Screens, class ScreenOf>
std::vector<std::chrono::sys_days> days_of(const Wanting& wanting, const Screens& screens, ScreenOf screen_of) {
  std::vector<std::chrono::sys_days> days;
  for (const auto& screen : screens)
    if (auto at = wanting.find(screen_of(screen)); at != wanting.end())
      days.insert(days.end(), at->second.begin(), at->second.end());
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

/// A range's days whose screens share a fault, told under one line.
void report_days_faulty(const Board& board, const HolidayFaults& faults, const Wanting& wanting,
                        const std::string& directory, Severity severity, Findings& findings) {
  for (const auto& key : faults.days_order) {
    const std::vector<const HolidayScreen*>& days = faults.days_by_fault.at(key);
    const Holiday& holiday = *key.first;
    bool one = days.size() == 1;
    std::size_t all = faults.days_of.at(&holiday);
    Finding finding{unstampable_severity(*days.front()->screen, severity), FindingKind::holiday_days_faulty,
                    holiday.code, figures_of(holiday.line, days.size(), all), ""};
    for (const HolidayScreen* day : days) {
      add_detail(finding, "day " + screen_of_place(place_mark, day->place) + ": " + shown(day->screen->name));
    }
    finding.text = holiday.code + " " + holiday.date_text + " (" + std::string(holiday_file_name) + " line " +
                   std::to_string(holiday.line) + "): " + (one ? "the screen of " : "the screens of ") +
                   std::to_string(days.size()) + " of its " + counted(all, "day", "days") + " " + directory +
                   (one ? " is " : " are ") + key.second + ": on " + (one ? "that day " : "those days ") +
                   fallback_words(*board.fallback) + ":";
    finding.days = days_of(wanting, days, [](const HolidayScreen* day) { return day->screen; });
    findings.push_back(std::move(finding));
  }
}

void report_unlisted_days(const Board& board, Findings& findings) {
  if (board.unlisted_days.empty()) return;
  const Holiday& first = *board.unlisted_days.front();
  const std::size_t ranges = board.unlisted_days.size();
  std::string line = first.code + " " + first.date_text + " (" + std::string(holiday_file_name) + " line " +
                     std::to_string(first.line) + ")";
  findings.push_back({Severity::warning, FindingKind::holiday_days_unlisted, first.code, figures_of(first.line, ranges),
                      (ranges == 1 ? line + " names" : counted(ranges, "", "ranges, from ") + line + " on, name") +
                          " more screens by ## or %% than the check looks at: --plan YEAR shows "
                          "whether a year's are there."});
}

}  // namespace

void report_holidays(const Board& board, std::chrono::year_month_day today, bool directory_broken, Findings& findings) {
  HolidayFaults faults = holiday_faults(board, directory_broken);
  Wanting wanting;
  std::set<const ScreenCheck*> passed_over;
  if (!faults.by_fault.empty() || !faults.days_order.empty()) wanting = days_wanting(board, today, passed_over);
  // A screen whose days all give way to the day's next holiday is never
  // stood in for: report_passed_over tells what goes up instead.
  auto passed_only = [&](const ScreenCheck* screen) { return passed_over.count(screen) && !wanting.count(screen); };
  for (auto at = faults.by_fault.begin(); at != faults.by_fault.end();) {
    std::erase_if(at->second, passed_only);
    at = at->second.empty() ? faults.by_fault.erase(at) : std::next(at);
  }
  for (auto& [key, days] : faults.days_by_fault)
    std::erase_if(days, [&](const HolidayScreen* day) { return passed_only(day->screen); });
  std::erase_if(faults.days_order, [&](const auto& key) { return faults.days_by_fault.at(key).empty(); });
  report_holidays_there(faults.there, board.holidays.size(), findings);
  const ConfigReading& reading = board.reading;
  std::string directory = "in " + shown(reading.config.source_dir) + " (line " +
                          std::to_string(reading.line_of(ConfigField::source_dir)) + ")";
  if (reading.config.source_dir.empty()) directory = "in this directory";
  Severity severity = board.fallback->installs() ? Severity::warning : Severity::problem;
  const std::chrono::sys_days soon = std::chrono::sys_days{today} + std::chrono::days{quiet_nights};
  for (const auto& [fault, all] : faults.by_fault) {
    // Those wanted this week first, on a line of their own, so a nightly log
    // names them and not a year's worth.
    std::vector<const ScreenCheck*> this_week, later;
    for (const ScreenCheck* screen : all) {
      auto at = wanting.find(screen);
      bool near = at != wanting.end() && !at->second.empty() && at->second.front() <= soon;
      (near ? this_week : later).push_back(screen);
    }
    // The soonest first: the date told is the first one named.
    std::stable_sort(this_week.begin(), this_week.end(), [&](const ScreenCheck* a, const ScreenCheck* b) {
      return wanting.at(a).front() < wanting.at(b).front();
    });
    for (const std::vector<const ScreenCheck*>* group : {&this_week, &later}) {
      const std::vector<const ScreenCheck*>& screens = *group;
      if (screens.empty()) continue;
      bool one = screens.size() == 1;
      Finding finding{unstampable_severity(*screens.front(), severity), FindingKind::holiday_screens_faulty,
                      screens.front()->name, figures_of(screens.size()),
                      counted(screens.size(), "holiday screen ", "holiday screens ") + directory +
                          (one ? " is " : " are ") + fault + ": on " + (one ? "its date " : "their dates ") +
                          fallback_words(*board.fallback) + ": " + names_of(screens) + "."};
      finding.days = days_of(wanting, screens, [](const ScreenCheck* screen) { return screen; });
      if (group == &this_week && !later.empty())
        finding.text += (one ? " It is wanted on " : " The first is wanted on ") +
                        date_text(std::chrono::year_month_day{finding.days.front()}) + ".";
      findings.push_back(std::move(finding));
    }
  }
  report_days_faulty(board, faults, wanting, directory, severity, findings);
  report_unlisted_days(board, findings);
}

void report_passed_over(const Board& board, std::chrono::year_month_day today, Findings& findings) {
  using namespace std::chrono;
  const sys_days from{today};
  const sys_days until = from + days{365};
  struct Missed {
    std::string screens;  // the holiday's, missing: "XMEV.BBS is", "ANNI's screens are"
    std::string subject;  // the screen, or the holiday's code
    std::vector<std::pair<year_month_day, std::string>> days{};  // 12-24-2026, "ADV24.BBS of ADVE"
  };
  std::vector<Missed> missed;  // in the order first met
  for (year y = today.year(); y <= today.year() + years{1}; ++y) {
    Plan plan = plan_year(board, y);
    for (const PlannedDay& day : plan.days) {
      if (sys_days{day.date} < from || sys_days{day.date} >= until) continue;
      const DayScreens& kind = *day.screens;
      for (const PlanHoliday& hidden : day.hidden) {
        if (!hidden.passed_over) continue;
        std::string screens = hidden.screens.size() == 1 ? shown(hidden.screens.front()) + " is"
                                                         : hidden.holiday->code + "'s screens are";
        std::string taken = (kind.drawn ? std::string("a screen") : shown(kind.shares.front().wanted->name)) + " of " +
                            kind.holiday->holiday->code;
        auto at = std::find_if(missed.begin(), missed.end(), [&](const Missed& m) { return m.screens == screens; });
        if (at == missed.end())
          at = missed.insert(missed.end(),
                             {screens, hidden.screens.size() == 1 ? hidden.screens.front() : hidden.holiday->code});
        at->days.emplace_back(day.date, std::move(taken));
      }
    }
  }
  for (const Missed& m : missed) {
    Finding finding{Severity::warning, FindingKind::holiday_passed_over, m.subject, figures_of(m.days.size()), ""};
    for (const auto& day : m.days) finding.days.emplace_back(day.first);
    if (m.days.size() == 1) {
      finding.text = m.screens + " missing, but on " + date_text(m.days.front().first) + " the run installs " +
                     m.days.front().second + ", the day's next holiday, not " + default_screen_name + ".";
    } else {
      finding.text = m.screens + " missing, but on " + std::to_string(m.days.size()) +
                     " days ahead the run installs the day's next holiday's screen, not " + default_screen_name + ":";
      for (const auto& [date, taken] : m.days) add_detail(finding, date_text(date) + ": " + taken);
    }
    findings.push_back(std::move(finding));
  }
}

}  // namespace daygem
