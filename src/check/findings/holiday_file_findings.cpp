#include "check/findings/holiday_file_findings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/holidays.h"
#include "calendar/other_calendars.h"
#include "calendar/own_dates.h"

namespace daygem {

using namespace std::chrono;

namespace {

std::string fault_words(FileFault fault) {
  switch (fault) {
    case FileFault::access_refused: return "access is refused (or it is a directory)";
    case FileFault::lock_violation: return "another program holds it locked";
    case FileFault::no_handle: return "no file handle is free";
    case FileFault::bad_name: return "the system refuses its name";
    case FileFault::dir_missing: return "a directory on the way is missing";
    default: return "the system could not read it";
  }
}

/// "EAST (line 2)" or "DLSS (the table)".
std::string source_of(const Holiday& holiday) {
  return holiday.code + (holiday.from_file() ? " (line " + std::to_string(holiday.line) + ")" : " (the table)");
}

/// "+", "-", "2", "+2": what an offset written with blanks leaves among the screens.
bool offset_like(std::string_view screen) {
  if (screen == "+" || screen == "-") return true;
  if (screen.front() == '+' || screen.front() == '-') screen.remove_prefix(1);
  return screen.find_first_not_of("0123456789") == std::string_view::npos;
}

/// The findings of the file's lines, told in the order of the lines, as an editor shows them.
class LineFindings {
 public:
  /// `figure`, where not negative, follows the line among the figures.
  void add(int line, Severity severity, FindingKind kind, const std::string& subject, const std::string& text,
           long long figure = -1) {
    add(line, severity, kind, subject, text, figure >= 0 ? std::vector<long long>{figure} : std::vector<long long>{});
  }
  void add(int line, Severity severity, FindingKind kind, const std::string& subject, const std::string& text,
           const std::vector<long long>& more) {
    std::vector<long long> figures = figures_of(line);
    figures.insert(figures.end(), more.begin(), more.end());
    by_line_.push_back({line,
                        {severity, kind, subject, std::move(figures),
                         std::string(holiday_file_name) + " line " + std::to_string(line) + ": " + text}});
  }

  void report(Findings& findings) {
    std::stable_sort(by_line_.begin(), by_line_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, finding] : by_line_) findings.push_back(std::move(finding));
  }

 private:
  std::vector<std::pair<int, Finding>> by_line_;
};

/// A line whose screens hold a stray offset: the run reads the day without
/// it, and looks for files of those names.
void report_loose_offset(const HolidayLine& line, LineFindings& at) {
  std::vector<std::string> loose;
  for (const std::string& screen : line.screens)
    if (offset_like(screen)) loose.push_back(screen);
  if (loose.empty()) return;
  std::string names;
  for (std::size_t i = 0; i < loose.size(); ++i)
    names += (i == 0 ? "" : i + 1 == loose.size() ? " and " : ", ") + loose[i];
  // The screens that lead the list, joined, are the offset the line meant.
  std::string joined;
  for (std::size_t i = 0; i < line.screens.size() && offset_like(line.screens[i]); ++i) joined += line.screens[i];
  bool offset = joined.size() >= 2 && (joined[0] == '+' || joined[0] == '-') &&
                joined.find_first_not_of("0123456789", 1) == std::string::npos;
  std::string fix = offset ? "Write " + line.date_text + joined + ", without blanks."
                           : "Write an offset right after its day, without blanks, as in EASTER-2.";
  bool one = loose.size() == 1;
  at.add(line.line, Severity::warning, FindingKind::holiday_loose_offset, line.date_text,
         std::string(one ? "the screen " : "the screens ") + names + (one ? " looks" : " look") +
             " like an offset written with blanks: the run reads the date " + line.date_text +
             " and looks for a screen file of " + (one ? "that name" : "each name") + ". " + fix,
         static_cast<long long>(loose.size()));
}

/// A rule of one-off days all of which lie before `this_year`, or one whose
/// years end before it.
bool gone_by(const DateRule& rule, year this_year) {
  if (rule.until && *rule.until < this_year) return true;
  auto one_off = [](const DayRule& day) { return day.kind == DayRule::Kind::one_off; };
  if (!one_off(rule.first) && !(rule.last && one_off(*rule.last))) return false;
  // An offset moves a one-off day a year at most.
  year latest = std::max(one_off(rule.first) ? rule.first.year : year{first_year},
                         rule.last && one_off(*rule.last) ? rule.last->year : year{first_year});
  for (year y = this_year; y <= latest + years{1}; ++y)
    if (span_in(rule, y)) return false;
  return true;
}

/// A line whose SINCE and UNTIL leave it no day; true when it is one.
bool report_years(const HolidayFile& file, const HolidayLine& line, LineFindings& at) {
  const DateRule& rule = line.date;
  if (!rule.bounded()) return false;
  std::string never = line.code + " never comes" +
                      (table_holiday(line.code) && !file.table_off() ? " by this line" : "");
  const int since = static_cast<int>(rule.since.value_or(year{first_year}));
  const int until = static_cast<int>(rule.until.value_or(year{last_year}));
  if (since > until) {
    at.add(line.line, Severity::problem, FindingKind::holiday_years_reversed, line.code,
           years_written(rule) + " ends before it starts: " + never + ". Write SINCE " + std::to_string(until) +
               " UNTIL " + std::to_string(since) + ", or the year it holds from after SINCE.",
           std::vector<long long>{since, until});
    return true;
  }
  // Only the years that can hold a day are tried: a one-off's own and those
  // beside it, or four centuries, after which the calendar repeats, but for Easter.
  int from = since, to = until;
  auto one_off = [](const DayRule& day) { return day.kind == DayRule::Kind::one_off; };
  auto easter = [](const DayRule& day) {
    return day.kind == DayRule::Kind::easter || day.kind == DayRule::Kind::orthodox_easter;
  };
  if (one_off(rule.first) || (rule.last && one_off(*rule.last))) {
    const int own = static_cast<int>(one_off(rule.first) ? rule.first.year : rule.last->year);
    const int last_own = static_cast<int>(rule.last && one_off(*rule.last) ? rule.last->year : year{own});
    from = std::max(from, own - 1);
    to = std::min(to, last_own + 1);
  } else if (!easter(rule.first) && !(rule.last && easter(*rule.last))) {
    to = std::min(to, from + 399);
  }
  // BETWEEN's days are the calendar's to tell.
  if (rule.between) return false;
  for (int n = from; n <= to; ++n)
    if (span_in(rule, year{n})) return false;
  at.add(line.line, Severity::problem, FindingKind::holiday_years_miss, line.code,
         line.date_text + " has no day in the years " + years_written(rule) + " gives it (" + std::to_string(since) +
             " to " + std::to_string(until) + "): " + never + ".",
         std::vector<long long>{since, until});
  return true;
}

/// A dated line whose rule never falls, or falls only in years gone by;
/// `going_on`, another line of its code whose days are still to come, if any.
void report_rule_fate(const HolidayFile& file, const HolidayLine& line, RuleFate fate, year this_year,
                      const HolidayLine* going_on, LineFindings& at) {
  if (fate == RuleFate::falls) {
    // Out of its years, a line for a code of the table leaves the table's date.
    const bool kept_by_table = line.date.until && table_holiday(line.code) && !file.table_off();
    const std::string what = line.date.until && *line.date.until < this_year
                                 ? line.date_text + " holds " + years_held(line.date) + ", years gone by"
                                 : line.date_text + " is in a year gone by";
    if (!report_years(file, line, at) && gone_by(line.date, this_year))
      at.add(line.line, Severity::note, FindingKind::holiday_gone_by, line.code,
             what + ": " +
                 (going_on ? "the line changes nothing; " + line.code + " comes on by line " +
                                 std::to_string(going_on->line) + "."
                  : kept_by_table ? "the line changes nothing, and " + line.code + " keeps its table date."
                                  : line.code + " comes no more, and the line changes nothing."));
    return;
  }
  // The run reads the line: a code of the table loses its own date to it.
  std::string never = line.code + " never comes" +
                      (table_holiday(line.code) && !file.table_off() ? ", not even on its table date" : "");
  if (fate == RuleFate::reversed) {
    std::size_t dots = line.date_text.find("..");
    std::string swapped = line.date_text.substr(dots + 2) + ".." + line.date_text.substr(0, dots);
    at.add(line.line, Severity::problem, FindingKind::holiday_range_reversed, line.code,
           "the range " + line.date_text + " ends before it starts in every year: " + never +
               ". Write its earlier day first, as in " + swapped + ".");
  } else {
    // Another calendar's date may be one its years never have, offset or not.
    const DateRule& rule = line.date;
    const bool offset = rule.first.offset != 0 || (rule.last && rule.last->offset != 0);
    const std::string why = rule.other_calendar() && !offset
                                ? "the " + std::string(other_calendars()[rule.first.calendar].name) +
                                      " calendar has no such date in the years DayGem knows it for"
                                : "its offset carries it into another year every time";
    at.add(line.line, Severity::problem, FindingKind::holiday_day_in_no_year, line.code,
           line.date_text + " has a day in no year (" + why + "): " + never + ".");
  }
}

/// A line whose UNLESS names a code that can never give way: one no line
/// of the file dates, or the line's own.
void report_idle_unless(const HolidayLine& line, LineFindings& at) {
  const std::optional<DayChoice>& choice = line.date.choice;
  if (!choice || choice->kind != DayChoice::Kind::unless_code) return;
  const bool own = choice->code == line.code;
  if (!own && choice->code_dates) return;
  const std::string first = line.date_text.substr(0, line.date_text.find(" UNLESS"));
  at.add(line.line, Severity::problem, FindingKind::holiday_unless_idle, choice->code,
         "UNLESS " + choice->code +
             (own ? " names the line's own code"
                  : " names a code that no line of " + std::string(holiday_file_name) + " dates") +
             ": the run never takes the day after ELSE, and " + line.code + " is always on " + first +
             ". Name the holiday whose day it gives way to.");
}

/// OFF lines that turn nothing off.
void report_idle_offs(const HolidayFile& file, LineFindings& at) {
  std::unordered_map<std::string, int> first_dated;  // by code, its first dated line
  for (const HolidayLine& line : file.holidays)
    if (!line.off) first_dated.try_emplace(line.code, line.line);
  for (const HolidayLine& line : file.holidays) {
    if (!line.off) continue;
    if (file.table_off()) {
      at.add(line.line, Severity::warning, FindingKind::holiday_off_with_table, line.code,
             line.code + " is off with the whole table (line " + std::to_string(file.table_off_line) +
                 "), so OFF turns nothing off.",
             file.table_off_line);
      continue;
    }
    if (!table_holiday(line.code)) {
      at.add(line.line, Severity::warning, FindingKind::holiday_off_not_in_table, line.code,
             line.code + " is not in the holiday table, so OFF turns nothing off.");
      continue;
    }
    if (auto dated = first_dated.find(line.code); dated != first_dated.end())
      at.add(line.line, Severity::warning, FindingKind::holiday_off_beside_date, line.code,
             line.code + " has a date on line " + std::to_string(dated->second) + " as well, so OFF turns nothing off.",
             dated->second);
  }
}

/// How many lines are in force, and what they do to the table.
void report_in_force(const HolidayFile& file, const HolidayCalendar& calendar, Findings& findings) {
  int moved = 0, added = 0, kept = 0;
  for (const Holiday& holiday : calendar.holidays) {
    // A line on the table's own day names screens and moves nothing.
    if (holiday.keeps_table_date()) {
      ++kept;
    } else if (holiday.moved()) {
      ++moved;
    }
    if (holiday.added()) ++added;
  }
  std::string in_force = std::string(holiday_file_name) + ": " + std::to_string(file.holidays.size()) +
                         (file.holidays.size() == 1 ? " holiday line" : " holiday lines") + " in force";
  std::vector<long long> figures = figures_of(file.holidays.size());
  if (file.table_off()) {
    in_force += ", the table switched off by line " + std::to_string(file.table_off_line) + ".";
    figures.push_back(file.table_off_line);
  } else {
    in_force += ": " + std::to_string(moved) + " moved, ";
    if (kept > 0) in_force += std::to_string(kept) + (kept == 1 ? " on its table day, " : " on their table days, ");
    in_force += std::to_string(added) + " added, " + std::to_string(calendar.turned_off.size()) + " turned off.";
    for (long long n : figures_of(moved, added, calendar.turned_off.size())) figures.push_back(n);
    if (kept > 0) figures.push_back(kept);
  }
  findings.push_back(
      {Severity::ok, FindingKind::holiday_file_in_force, std::string(holiday_file_name), std::move(figures), in_force});
}

void report_lines(const HolidayFile& file, const HolidayCalendar& calendar, year this_year, Findings& findings) {
  LineFindings at;
  for (const HolidayLineError& error : file.errors)
    at.add(error.line, Severity::problem, FindingKind::holiday_line_skipped, error.reason,
           error.reason + ". The run skips the line.");
  std::map<std::string, RuleFate> fates;
  for (const HolidayLine& line : file.holidays) {
    if (line.off) continue;
    report_loose_offset(line, at);
    report_idle_unless(line, at);
    // A rule that never falls is tried against every year: once per text.
    auto known = fates.find(line.date_text);
    if (known == fates.end()) known = fates.emplace(line.date_text, rule_fate(line.date)).first;
    const HolidayLine* going_on = nullptr;
    if (gone_by(line.date, this_year))
      for (const HolidayLine& other : file.holidays)
        if (!going_on && other.code == line.code && !other.off && !gone_by(other.date, this_year)) going_on = &other;
    report_rule_fate(file, line, known->second, this_year, going_on, at);
  }
  report_idle_offs(file, at);
  at.report(findings);
  report_in_force(file, calendar, findings);
}

constexpr std::size_t shown_dates = 3;

/// The days a pair meets on: the first few, and how many in all.
struct Meeting {
  std::array<year_month_day, shown_dates> first{};
  std::vector<sys_days> days;
};

struct PairHash {
  std::size_t operator()(const std::pair<const Holiday*, const Holiday*>& pair) const {
    return std::hash<const Holiday*>()(pair.first) * 31 + std::hash<const Holiday*>()(pair.second);
  }
};

void report_meetings(const HolidayCalendar& calendar, year_month_day today, Findings& findings) {
  // Each pair that meets, with the days it meets on.
  std::unordered_map<std::pair<const Holiday*, const Holiday*>, Meeting, PairHash> meetings;
  std::vector<std::pair<const Holiday*, const Holiday*>> order;
  const year this_year = today.year();
  for (year y = this_year; y < this_year + years{meeting_years}; ++y) {
    sys_days day = sys_days{y / January / 1};
    for (const std::vector<const Holiday*>& on : holidays_of_year(calendar, y)) {
      // Days gone by are no warning for the nights ahead.
      if (day < sys_days{today}) {
        day += days{1};
        continue;
      }
      for (std::size_t i = 1; i < on.size(); ++i) {
        // A range gives way to the single days inside it by design (Advent and
        // XMEV): --plan notes it, the check does not warn of it every night.
        if (on[i]->date.is_range() && !on.front()->date.is_range()) continue;
        auto [at, fresh] = meetings.try_emplace({on.front(), on[i]});
        if (fresh) order.push_back(at->first);
        Meeting& meeting = at->second;
        if (meeting.days.size() < shown_dates) meeting.first[meeting.days.size()] = year_month_day{day};
        meeting.days.push_back(day);
      }
      day += days{1};
    }
  }
  for (const auto& pair : order) {
    Meeting& dates = meetings[pair];
    std::string when;
    for (std::size_t i = 0; i < dates.days.size() && i < shown_dates; ++i)
      when += (i == 0 ? "" : ", ") + date_text(dates.first[i]);
    if (dates.days.size() > shown_dates) when += " and " + std::to_string(dates.days.size() - shown_dates) + " more";
    Finding finding{Severity::warning, FindingKind::holidays_meet, pair.second->code, figures_of(dates.days.size()),
                    source_of(*pair.second) + " falls on the day of " + source_of(*pair.first) +
                        ", which the run shows: " + when + "."};
    finding.days = std::move(dates.days);
    findings.push_back(std::move(finding));
  }
}

}  // namespace

void report_holiday_file(const HolidayFile& file, const HolidayCalendar& calendar, year_month_day today,
                         Findings& findings) {
  std::string name = holiday_file_name;
  switch (file.state) {
    case HolidayFile::State::missing: return;
    case HolidayFile::State::unreadable:
      findings.push_back({Severity::problem,
                          FindingKind::holiday_file_unreadable,
                          name,
                          {},
                          name + " cannot be read: " + fault_words(file.fault) + ". The run keeps the table's dates."});
      return;
    case HolidayFile::State::too_large:
      findings.push_back({Severity::problem, FindingKind::holiday_file_too_large, name,
                          figures_of(max_holiday_file >> 10),
                          name + " is larger than " + std::to_string(max_holiday_file >> 10) +
                              " KB: the run reads none of it and keeps the table's dates."});
      return;
    case HolidayFile::State::not_a_file:
      findings.push_back({Severity::problem,
                          FindingKind::holiday_file_not_a_file,
                          name,
                          {},
                          name + " is no file (a FIFO or a device): the run does not read it "
                                 "and keeps the table's dates."});
      return;
    case HolidayFile::State::read: break;
  }
  if (file.lines == 0)
    findings.push_back({Severity::warning,
                        FindingKind::holiday_file_empty,
                        name,
                        {},
                        name + " is empty, as a write cut short leaves it: the run keeps the "
                               "table's dates. daygem-check --write-calendar writes it whole."});
  report_lines(file, calendar, today.year(), findings);
  report_meetings(calendar, today, findings);
}

void report_table_dates(const HolidayFile& file, year_month_day today, Findings& findings, Clock* zone) {
  bool without_file = file.state == HolidayFile::State::missing;
  if (file.state != HolidayFile::State::read && !without_file) return;
  year_month_day next = today.year() / today.month() / today.day() + years{1};
  if (!next.ok()) next = next.year() / next.month() / last;  // from 02-29
  struct Miss {
    sys_days table_day;
    std::string detail;
  };
  std::vector<Miss> misses;
  for (const TableHoliday* entry : unhandled_holidays(file)) {
    for (year y : {today.year(), today.year() + years{1}}) {
      std::optional<year_month_day> table_day = calendar_date(entry->date_key, std::to_string(static_cast<int>(y)));
      if (!table_day || sys_days{*table_day} < sys_days{today} || sys_days{*table_day} >= sys_days{next}) continue;
      std::optional<year_month_day> own = own_day(*entry, y, zone);
      if (!own || *own == *table_day) continue;
      // The line to copy is never broken across two.
      std::string line(entry->code);
      std::string_view rule = entry->own_date;
      for (std::size_t from = 0; from < rule.size();) {
        std::size_t blank = std::min(rule.find(' ', from), rule.size());
        line = kept_together(line, rule.substr(from, blank - from));
        from = blank + 1;
      }
      misses.push_back({sys_days{*table_day}, line + ": " + std::string(entry->name) + ", " + date_text(*own) +
                                                  ", not " + month_day_text(*table_day)});
    }
  }
  if (misses.empty()) return;
  std::stable_sort(misses.begin(), misses.end(),
                   [](const Miss& a, const Miss& b) { return a.table_day < b.table_day; });
  std::string name = holiday_file_name;
  bool one = misses.size() == 1;
  if (without_file) {
    Finding kept{Severity::note, FindingKind::table_dates_kept, name, figures_of(misses.size()),
                 "without " + name + ", " +
                     (one ? "1 holiday of the table falls on its 1992 date in the next twelve months, not on its own "
                            "day."
                          : std::to_string(misses.size()) +
                                " holidays of the table fall on their 1992 dates in the next twelve months, not on "
                                "their own days.") +
                     " " + unbroken("daygem-check --write-calendar") + " writes " + name +
                     " with the line that moves each:"};
    for (Miss& miss : misses) {
      kept.days.push_back(miss.table_day);
      kept.details.push_back(std::move(miss.detail));
    }
    findings.push_back(std::move(kept));
    return;
  }
  Finding finding{Severity::warning, FindingKind::table_dates_missed, name, figures_of(misses.size()),
                  one ? "1 holiday of the table falls on its 1992 date in the next twelve months, not on its own day, "
                        "as " +
                            name + " has no line for it. Add this line to " + name
                      : std::to_string(misses.size()) +
                            " holidays of the table fall on their 1992 dates in the next twelve months, not on their "
                            "own days, as " +
                            name + " has no line for them. Add these lines to " + name};
  finding.text += " (daygem-check --write-calendar lists each line it lacks):";
  // Every line shows, however many: there are never more than the table's.
  for (Miss& miss : misses) {
    finding.days.push_back(miss.table_day);
    finding.details.push_back(std::move(miss.detail));
  }
  findings.push_back(std::move(finding));
}

}  // namespace daygem
