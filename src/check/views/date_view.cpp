#include "check/views/date_view.h"

#include <utility>

#include "calendar/date_pieces.h"
#include "check/findings/findings.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "check/views/day_words.h"
#include "check/views/set_views.h"
#include "check/views/table_rows.h"

namespace daygem {

namespace {

/// The day that takes no draw: its one screen and what becomes of it.
bool print_one_screen(Console& console, const Board& board, const DayScreens& kind, const std::string& day,
                      const std::string& holiday_words) {
  const Share& share = kind.shares.front();
  std::string why = kind.holiday ? day + " is " + holiday_words
                                 : day + " is an ordinary day, and " + count_rule(board.reading);
  print_wrapped(console, why + ": the run installs " + shown(share.wanted->name) + ".");
  Severity severity = severity_of(share.outcome);
  console.print_text("  ");
  print_wrapped(console, shown(share.wanted->path) + ": " + outcome(*share.wanted, *board.fallback), 2,
                state_colour(severity));
  return severity != Severity::problem;
}

/// The day that draws: each screen drawn from, with its share and fate.
bool print_draws(Console& console, const Board& board, const DayScreens& kind) {
  console.print_line("");
  print_row(console, kind.holiday ? "       drawn" : "line   drawn", "screen", "on the board", Severity::ok);
  bool ready = true;
  for (const Share& share : kind.shares) {
    Severity severity = share.drawn() ? severity_of(share.outcome) : Severity::ok;
    ready = ready && severity != Severity::problem;
    std::string share_column = share_text(share.times);
    if (!share.wanted) {
      print_row(console, padded("", 7) + share_column, "(no entry)", nameless_fate(*board.fallback), severity);
      continue;
    }
    std::string line = kind.holiday ? std::string()
                                    : std::to_string(board.reading.line_of(ConfigField::random_file, share.entry));
    std::string state = share.drawn() ? outcome(*share.wanted, *board.fallback) : "never drawn";
    print_row(console, padded(line, 7) + share_column, shown(share.wanted->name), state, severity);
  }
  return ready;
}

/// The day's screen, or its draws.
bool print_day_screens(Console& console, const Board& board, const Plan& plan, bool every_year) {
  const PlannedDay& planned = plan.days.front();
  const DayScreens& kind = *planned.screens;
  std::string day = every_year ? month_day_text(planned.date) : date_text(planned.date);
  print_heading(console, "DayGem on " + (every_year ? day + ", the same in every year" : dated(planned.date)));
  console.print_line("");
  std::string holiday_words;
  if (kind.holiday) {
    const Holiday& holiday = *kind.holiday->holiday;
    holiday_words = every_year ? holiday.code + " in the holiday table"
                               : holiday_label(*kind.holiday, planned.date) +
                                     (holiday.from_file() ? "" : ", from the holiday table");
  }
  bool first = true;
  for (const PlanHoliday& passed : planned.hidden)
    if (passed.passed_over)
      print_wrapped(
          console,
          std::string(std::exchange(first, false) ? "First" : "Then") + " on " + day + ": " +
              holiday_label(passed, every_year ? std::nullopt : std::optional(planned.date)) + "; but " +
              (passed.screens.size() == 1 ? shown(passed.screens.front()) + " is" : std::string("its screens are")) +
              " missing, so the run goes on to the day's next holiday.");
  if (!kind.drawn) return print_one_screen(console, board, kind, day, holiday_words);
  if (kind.holiday)
    print_wrapped(console, day + " is " + holiday_words + ": the run draws its screen from " +
                               std::to_string(kind.holiday->screens.size()) + " by the time of day.");
  else
    print_wrapped(console, day + " is an ordinary day: the run draws its screen from the list by the time of day, " +
                               random_of(board.config()) + ".");
  return print_draws(console, board, kind);
}

}  // namespace

bool print_day(Console& console, const Board& board, const Plan& plan, bool every_year) {
  bool ready = print_day_screens(console, board, plan, every_year);
  print_day_sets(console, board, plan);
  return ready;
}

}  // namespace daygem
