#include "check/views/plan_view.h"

#include <algorithm>

#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "check/findings/findings.h"
#include "check/findings/screen_words.h"
#include "check/views/day_words.h"
#include "check/views/set_views.h"
#include "check/views/table_rows.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

struct Row {
  std::chrono::year_month_day date;
  std::string screen;
  std::string state;
  Severity severity = Severity::ok;
};

/// A holiday's screens, as the screen column shows them: "ANNI1.BBS +1".
std::string screens_column(const std::vector<std::string>& screens) {
  std::string column = shown(screens.front());
  if (screens.size() > 1) column += " +" + std::to_string(screens.size() - 1);
  return column;
}

std::string for_the_rest(const ScreenCheck& fallback) {
  return fallback.installs() ? std::string("; ") + default_screen_name + " for the rest"
                             : std::string("; the run fails for the rest");
}

/// What becomes of a holiday's day: its screen's outcome, or the draw's.
std::string holiday_state(const DayScreens& kind, const ScreenCheck& fallback, Severity& severity) {
  if (!kind.drawn) {
    const Share& share = kind.shares.front();
    severity = severity_of(share.outcome);
    return outcome(*share.wanted, fallback);
  }
  std::size_t screens = 0, installs = 0;
  for (const Share& share : kind.shares) {
    if (!share.wanted) continue;
    ++screens;
    if (share.wanted->installs()) ++installs;
  }
  if (installs == screens) return "drawn, all " + std::to_string(screens) + " there";
  severity = fallback.installs() ? Severity::warning : Severity::problem;
  return "drawn, " + std::to_string(installs) + " of " + std::to_string(screens) + " there" + for_the_rest(fallback);
}

/// The ordinary days' draw: "all 3 there", or how many are and what happens to the rest.
std::string drawn_state(const DayScreens& kind, const ScreenCheck& fallback, Severity& severity) {
  std::size_t drawn = 0, installs = 0;
  bool nameless = false;
  for (const Share& share : kind.shares) {
    if (!share.drawn()) continue;
    if (!share.wanted) {
      nameless = true;
      continue;
    }
    ++drawn;
    if (share.wanted->installs()) ++installs;
  }
  if (installs == drawn && !nameless) return "all " + std::to_string(drawn) + " there";
  severity = fallback.installs() ? Severity::warning : Severity::problem;
  std::string text = std::to_string(installs) + " of " + std::to_string(drawn) + " there";
  if (nameless) text += ", some draws find no name";
  return text + for_the_rest(fallback);
}

std::vector<Row> holiday_rows(const Plan& plan) {
  std::vector<Row> rows;
  for (const PlannedDay& day : plan.days) {
    const DayScreens& kind = *day.screens;
    if (!kind.holiday) continue;
    Row row{day.date, screens_column(kind.holiday->screens), "", Severity::ok};
    row.state = holiday_label(*kind.holiday, day.date) + ": " + holiday_state(kind, *plan.fallback, row.severity);
    rows.push_back(std::move(row));
    for (const PlanHoliday& hidden : day.hidden) {
      if (hidden.passed_over) {
        rows.push_back({day.date, screens_column(hidden.screens),
                        holiday_label(hidden, day.date) + ": " + passed_over_words(kind), Severity::warning});
        continue;
      }
      // The one place a range's giving way to a single day is told.
      bool gives_way = hidden.holiday->date.is_range() && !kind.holiday->holiday->date.is_range();
      rows.push_back({day.date, screens_column(hidden.screens),
                      holiday_label(hidden, day.date) + ": not shown, " + kind.holiday->holiday->code + " has the day" +
                          (gives_way ? ", as a single day comes before a range" : ""),
                      gives_way ? Severity::note : Severity::ok});
    }
    if (day.hidden_more > 0)
      rows.push_back({day.date, "-",
                      std::to_string(day.hidden_more) + " more holidays: not shown, " + kind.holiday->holiday->code +
                          " has the day"});
  }
  for (const RemovedHoliday& off : plan.removed) {
    const Holiday& holiday = *off.holiday;
    rows.push_back({off.date, "-",
                    holiday.code + (holiday.name.empty() ? "" : " " + holiday.name) + ", removed by line " +
                        std::to_string(holiday.line)});
  }
  for (const RemovedHoliday& out : plan.unheld) {
    const Holiday& holiday = *out.holiday;
    rows.push_back({out.date, "-",
                    holiday.code + (holiday.name.empty() ? "" : " " + holiday.name) + ": not in " +
                        std::to_string(static_cast<int>(out.date.year())) + ", line " + std::to_string(holiday.line) +
                        " holds " + years_held(holiday.date)});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.date < b.date; });
  return rows;
}

/// Each holiday of the table that misses its day, and the DAYGEM.HOL line that moves it.
void print_misses(Console& console, const Plan& plan, std::chrono::year year) {
  if (plan.misses.empty()) return;
  std::string year_text = std::to_string(static_cast<int>(year));
  console.print_line("");
  print_wrapped(console, "Without " + std::string(holiday_file_name) + " the table's dates stand; in " + year_text +
                             " these miss their day:");
  for (const TableMiss& miss : plan.misses) {
    const TableHoliday& entry = *miss.entry;
    // The line to copy is never broken across two.
    std::string copy = std::string(entry.code);
    for (std::size_t from = 0; from < entry.own_date.size();) {
      std::size_t blank = std::min(entry.own_date.find(' ', from), entry.own_date.size());
      copy = kept_together(copy, entry.own_date.substr(from, blank - from));
      from = blank + 1;
    }
    std::string line = std::string(entry.code) + ": " + std::string(entry.name) + " " + year_text + " is " +
                       month_day_text(miss.day) + "; " + holiday_file_name + " line: " + copy;
    if (entry.month_early) line += ". The table's " + std::string(entry.date_key) + " falls a month early.";
    console.print_text("  ");
    print_wrapped(console, line, 4, colour::note);
  }
}

}  // namespace

bool print_plan(Console& console, const Board& board, const Plan& plan, std::chrono::year year) {
  const ScreenConfig& config = board.config();
  const ScreenCheck& fallback = *plan.fallback;
  std::string from = config.source_dir.empty() ? "this directory" : shown(config.source_dir);
  print_heading(console, "DayGem plan for " + std::to_string(static_cast<int>(year)) + ", with the screens in " + from);
  console.print_line("");
  print_row(console, "date", "screen", "on the board", Severity::ok);
  bool ready = true;
  for (const Row& row : holiday_rows(plan)) {
    print_row(console, dated(row.date), row.screen, row.state, row.severity);
    ready = ready && row.severity != Severity::problem;
  }
  if (std::size_t days = plan.ordinary_days(); days > 0) {
    const DayScreens& kind = *plan.ordinary;
    Severity severity = Severity::ok;
    std::string others = std::to_string(days) + " other days";
    if (kind.drawn) {
      std::string state = drawn_state(kind, fallback, severity);
      print_row(console, others, random_of(config), state, severity);
    } else {
      const Share& share = kind.shares.front();
      severity = severity_of(share.outcome);
      print_row(console, others, shown(share.wanted->name), outcome(*share.wanted, fallback), severity);
    }
    ready = ready && severity != Severity::problem;
  }
  print_misses(console, plan, year);
  print_plan_sets(console, board, plan);
  return ready;
}

}  // namespace daygem
