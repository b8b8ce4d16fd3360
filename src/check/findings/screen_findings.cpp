#include "check/findings/screen_findings.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "core/errors.h"
#include "credits/credit_line.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

/// Some day, or some time of an ordinary day, wants a screen that can't be installed.
bool fallback_needed(const Board& board, const DayScreens& ordinary) {
  if (std::any_of(ordinary.shares.begin(), ordinary.shares.end(),
                  [](const Share& share) { return share.drawn() && share.outcome != Outcome::installed; }))
    return true;
  return std::any_of(board.holidays.begin(), board.holidays.end(),
                     [](const HolidayScreen& holiday) { return !holiday.screen->installs(); });
}

/// A screen that fails in the stamp looks there to anyone who opens it, and
/// fails every night it is wanted: a problem even where DAYGEM.BBS stands in.
Severity unstampable_severity(const ScreenCheck& screen, Severity otherwise) {
  return screen.stamp_error != 0 ? Severity::problem : otherwise;
}

/// `text` in quotes, cut to a readable length.
std::string quoted(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string cut = shown(text.substr(0, longest));
  if (!cut.starts_with('"')) cut = '"' + cut + '"';
  if (text.size() > longest) cut += "... (" + std::to_string(text.size()) + " bytes)";
  return cut;
}

/// The list's entries that are not there, grouped by what is wrong with them.
class ListFaults {
 public:
  ListFaults(const Board& board, Severity severity) : board_(board), severity_(severity) {}

  void add(std::size_t entry, int line) {
    const ScreenCheck& screen = *board_.entries[entry - 1];
    std::string fault = fault_words(screen);
    auto [at, fresh] = by_fault_.try_emplace(fault, Group{{}, Finding(severity_of(screen), ""), ""});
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
        findings.push_back({group.finding.severity, group.first});
        continue;
      }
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

/// Where the board names the screen of `role`: "line 9 of DAYGEM.CFG", "DAYGEM.HOL 12-25".
std::string where_named(const Board& board, const RoleScreen& role) {
  const ConfigReading& reading = board.reading;
  switch (role.role) {
    case ScreenRole::entry:
      return "line " + std::to_string(reading.line_of(ConfigField::random_file, role.entry)) + " of " +
             shown(reading.name);
    case ScreenRole::holiday: return std::string(holiday_file_name) + " " + std::string(role.when);
    case ScreenRole::ordinary: return "ordinary days";
    case ScreenRole::fallback: return "the default screen";
  }
  return "";
}

std::string refusal_words(ScreenRefusal refusal, bool one) {
  switch (refusal) {
    case ScreenRefusal::climbs_out:
      return one ? "screen name leaves the screen directory, so the run as root never reads it"
                 : "screen names leave the screen directory, so the run as root never reads them";
    case ScreenRefusal::leads_outside:
      return std::string(one ? "screen leads" : "screens lead") +
             " out of the screen directory, so the run as root never reads " + (one ? "it" : "them");
    case ScreenRefusal::planted_link:
      return std::string(one ? "screen is a link" : "screens are links") +
             " another user could have planted, which the run as root never follows";
    case ScreenRefusal::wider_readers:
      return std::string(one ? "screen is" : "screens are") +
             " readable by fewer users than the display file, so the run never copies " + (one ? "it" : "them");
    case ScreenRefusal::none: break;
  }
  return "";
}

}  // namespace

bool lost_to(int open_error, bool directory_broken) {
  int e = open_error;
  return directory_broken && (e == error::file_not_found || e == error::path_not_found || e == error::bad_file_name);
}

void report_ordinary_days(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings) {
  const ConfigReading& reading = board.reading;
  if (!ordinary.drawn) {
    if (ordinary.shares.front().wanted->name == default_screen_name)
      findings.push_back({Severity::note, "line " + std::to_string(reading.line_of(ConfigField::random_count)) +
                                              ": the count is " + count_text(reading.config.random_count) +
                                              ": on ordinary days the run installs " + default_screen_name + "."});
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
  if (there_lines.size() == all)
    findings.push_back(
        {Severity::ok, lines + ": " +
                           (all == 1 ? std::string("the screen for ordinary days is")
                                     : "the " + std::to_string(all) + " screens for ordinary days are all") +
                           " there."});
  else
    findings.push_back({Severity::ok, lines + ": " + std::to_string(there_lines.size()) + " of the " +
                                          std::to_string(all) + " screens for ordinary days " +
                                          (there_lines.size() == 1 ? "is" : "are") + " there."});
}

void report_default(const Board& board, const DayScreens& ordinary, bool directory_broken, Findings& findings) {
  const ScreenCheck& fallback = *board.fallback;
  std::string path = shown(screen_path(board.config(), default_screen_name));
  if (fallback.there()) {
    findings.push_back(
        {Severity::ok, std::string(default_screen_name) + ", the default screen, is there: " + path + "."});
    return;
  }
  if (lost_to(fallback.open_error, directory_broken) || fallback.refused()) return;
  std::string text = path + ", the default screen, is " + fault_words(fallback);
  if (fallback_needed(board, ordinary))
    findings.push_back({Severity::problem, text + ": where the run falls back on it, it ends with a fatal report."});
  else
    findings.push_back({Severity::warning, text + ": the run has nothing to fall back on if a screen goes missing."});
}

void report_holidays(const Board& board, bool directory_broken, Findings& findings) {
  std::vector<const ScreenCheck*> there;
  std::map<std::string, std::vector<const ScreenCheck*>> by_fault;
  // The screens of a range's days, by holiday and fault, each told under one line.
  std::map<std::pair<const Holiday*, std::string>, std::vector<const HolidayScreen*>> days_by_fault;
  std::map<const Holiday*, std::size_t> days_of;
  std::vector<std::pair<const Holiday*, std::string>> days_order;
  for (const HolidayScreen& holiday : board.holidays) {
    if (holiday.place > 0) ++days_of[holiday.holiday];
    if (holiday.screen->there()) {
      there.push_back(holiday.screen);
      continue;
    }
    if (lost_to(holiday.screen->open_error, directory_broken) || holiday.screen->refused()) continue;
    std::string fault = fault_words(*holiday.screen);
    if (holiday.place == 0) {
      by_fault[fault].push_back(holiday.screen);
      continue;
    }
    auto [at, fresh] = days_by_fault.try_emplace({holiday.holiday, std::move(fault)});
    if (fresh) days_order.push_back(at->first);
    at->second.push_back(&holiday);
  }
  std::size_t all = board.holidays.size();
  if (there.size() == all)
    findings.push_back({Severity::ok, "all " + std::to_string(all) + " holiday screens are there."});
  else if (!there.empty())
    findings.push_back({Severity::ok, std::to_string(there.size()) + " of the " + std::to_string(all) +
                                          " holiday screens " + (there.size() == 1 ? "is" : "are") +
                                          " there: " + names_of(there) + "."});
  const ConfigReading& reading = board.reading;
  std::string directory = "in " + shown(reading.config.source_dir) + " (line " +
                          std::to_string(reading.line_of(ConfigField::source_dir)) + ")";
  if (reading.config.source_dir.empty()) directory = "in this directory";
  Severity severity = board.fallback->installs() ? Severity::warning : Severity::problem;
  for (const auto& [fault, screens] : by_fault) {
    bool one = screens.size() == 1;
    findings.push_back({unstampable_severity(*screens.front(), severity),
                        counted(screens.size(), "holiday screen ", "holiday screens ") + directory +
                            (one ? " is " : " are ") + fault + ": on " + (one ? "its date " : "their dates ") +
                            fallback_words(*board.fallback) + ": " + names_of(screens) + "."});
  }
  for (const auto& key : days_order) {
    const std::vector<const HolidayScreen*>& days = days_by_fault.at(key);
    const Holiday& holiday = *key.first;
    bool one = days.size() == 1;
    Finding finding{unstampable_severity(*days.front()->screen, severity), ""};
    for (const HolidayScreen* day : days) {
      add_detail(finding, "day " + screen_of_place(place_mark, day->place) + ": " + shown(day->screen->name));
    }
    finding.text = holiday.code + " " + holiday.date_text + " (" + std::string(holiday_file_name) + " line " +
                   std::to_string(holiday.line) + "): " + (one ? "the screen of " : "the screens of ") +
                   std::to_string(days.size()) + " of its " + counted(days_of[&holiday], "day", "days") + " " +
                   directory + (one ? " is " : " are ") + key.second + ": on " + (one ? "that day " : "those days ") +
                   fallback_words(*board.fallback) + ":";
    findings.push_back(std::move(finding));
  }
  if (!board.unlisted_days.empty()) {
    const Holiday& first = *board.unlisted_days.front();
    const std::size_t ranges = board.unlisted_days.size();
    std::string line = first.code + " " + first.date_text + " (" + std::string(holiday_file_name) + " line " +
                       std::to_string(first.line) + ")";
    findings.push_back({Severity::warning,
                        (ranges == 1 ? line + " names" : counted(ranges, "", "ranges, from ") + line + " on, name") +
                            " more screens by ## than the check looks at: --plan YEAR shows "
                            "whether a year's are there."});
  }
}

void report_first_lines(const Board& board, Findings& findings) {
  Finding lines{Severity::warning, ""};
  std::unordered_set<std::string> seen;
  std::size_t screens = 0;
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    // Nothing of a file outside the board goes into the report.
    if (!screen.there() || screen.first_line_replaced.empty() || board.outside(screen)) return;
    if (!seen.insert(screen.identity.empty() ? screen.path : screen.identity).second) return;
    ++screens;
    add_detail(lines, shown(screen.path) + ": keeps " + quoted(screen.first_line_kept) + ", loses " +
                          quoted(screen.first_line_replaced));
  });
  if (screens == 0) return;
  lines.text = (screens == 1 ? std::string("1 screen holds") : std::to_string(screens) + " screens hold") +
               " more on line 1 than the stamp keeps: it keeps the first " + std::to_string(credit_keep) +
               " characters and puts its credit in place of the rest, on the board's copy (the screen itself "
               "stays as it is):";
  findings.push_back(std::move(lines));
}

void report_climbing(const Board& board, Findings& findings) {
  Finding climbing{Severity::warning, ""};
  std::unordered_set<std::string> seen;
  std::size_t names = 0;
  const ConfigReading& reading = board.reading;
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    // A name the run refuses is told as a problem.
    if (!screen.climbs_out || screen.refused() || !seen.insert(screen.name).second) return;
    ++names;
    std::string where = where_named(board, role);
    std::string reaches = !screen.real_path.empty() ? shown(screen.real_path)
                          : screen.there()          ? shown(screen.path)
                                                    : shown(screen.path) + ", not there now";
    add_detail(climbing, where + ": " + shown(screen.name) + " reaches " + reaches);
  });
  if (names == 0) return;
  std::string directory = reading.config.source_dir.empty() ? std::string("this directory")
                                                            : shown(reading.config.source_dir);
  climbing.text = (names == 1 ? std::string("1 screen name climbs") : std::to_string(names) + " screen names climb") +
                  " out of the screen directory " + directory + ": the run installs the file " +
                  (names == 1 ? "it reaches" : "each reaches") + ", whatever it is, for every caller to see:";
  findings.push_back(std::move(climbing));
}

void report_refused(const Board& board, Findings& findings) {
  for (ScreenRefusal refusal : {ScreenRefusal::climbs_out, ScreenRefusal::leads_outside, ScreenRefusal::planted_link,
                                ScreenRefusal::wider_readers}) {
    Finding refused{Severity::problem, ""};
    std::unordered_set<std::string> seen;
    std::size_t names = 0;
    bool fallback = false;
    board.visit([&](const RoleScreen& role) {
      const ScreenCheck& screen = role.screen;
      if (screen.refusal != refusal || !seen.insert(screen.name).second) return;
      ++names;
      fallback = fallback || role.role == ScreenRole::fallback;
      add_detail(refused, where_named(board, role) + ": " + refusal_detail(screen));
    });
    if (names == 0) continue;
    refused.text = std::to_string(names) + " " + refusal_words(refusal, names == 1) + ": " +
                   (fallback ? std::string("where the run falls back on ") + default_screen_name +
                                   ", it ends with a fatal report"
                             : "on " + std::string(names == 1 ? "its days " : "their days ") +
                                   fallback_words(*board.fallback)) +
                   ":";
    findings.push_back(std::move(refused));
  }
}

void report_commands(const Board& board, const DayScreens& ordinary, Findings& findings) {
  const ScreenCheck& fallback = *board.fallback;
  std::string longest_name;
  std::size_t longest = 0;
  std::string too_long;
  std::size_t over = 0;
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    if (role.role == ScreenRole::fallback) return;  // told on its own, below
    if (screen.command_length > longest) {
      longest = screen.command_length;
      longest_name = screen.name;
    }
    if (screen.fits()) return;
    ++over;
    too_long += " " + kept_together(shown(screen.name), "(" + std::to_string(screen.command_length) + ")");
  });
  const ConfigReading& reading = board.reading;
  std::string limit = "the " + std::to_string(max_command_length) + " characters the command interpreter takes";
  std::string makers = line_list({reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::source_dir),
                                  reading.line_of(ConfigField::target_dir)});
  makers = " L" + makers.substr(1) + " make them long.";
  if (over == 0 && fallback.fits()) {
    findings.push_back({Severity::ok, "every copy command fits in " + limit + " (the longest, for " +
                                          shown(longest_name) + ", has " + std::to_string(longest) + ")."});
    return;
  }
  if (over > 0)
    findings.push_back({fallback.fits() ? Severity::warning : Severity::problem,
                        counted(over, "copy command is", "copy commands are") + " longer than " + limit + ": " +
                            (over == 1 ? "for this screen " : "for these screens ") + fallback_words(fallback) + ":" +
                            too_long + "." + makers});
  if (!fallback.fits())
    findings.push_back({fallback_needed(board, ordinary) ? Severity::problem : Severity::warning,
                        std::string("the copy command for ") + default_screen_name + " has " +
                            std::to_string(fallback.command_length) + " characters, more than " + limit +
                            ": where the run falls back on it, it ends with a fatal report (" +
                            error_words(error::illegal_function_call) + ")."});
}

void report_passed_over(const Board& board, std::chrono::year_month_day today, Findings& findings) {
  using namespace std::chrono;
  const sys_days from{today};
  const sys_days until = from + days{365};
  struct Missed {
    std::string screens;  // the holiday's, missing: "XMEV.BBS is", "ANNI's screens are"
    std::vector<std::pair<std::string, std::string>> days{};  // "12-24-2026", "ADV24.BBS of ADVE"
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
        if (at == missed.end()) at = missed.insert(missed.end(), {screens});
        at->days.emplace_back(date_text(day.date), std::move(taken));
      }
    }
  }
  for (const Missed& m : missed) {
    if (m.days.size() == 1) {
      findings.push_back({Severity::warning, m.screens + " missing, but on " + m.days.front().first +
                                                 " the run installs " + m.days.front().second +
                                                 ", the day's next holiday, not " + default_screen_name + "."});
      continue;
    }
    Finding finding{Severity::warning, m.screens + " missing, but on " + std::to_string(m.days.size()) +
                                           " days ahead the run installs the day's next holiday's screen, not " +
                                           default_screen_name + ":"};
    for (const auto& [date, taken] : m.days) add_detail(finding, date + ": " + taken);
    findings.push_back(std::move(finding));
  }
}

}  // namespace daygem
