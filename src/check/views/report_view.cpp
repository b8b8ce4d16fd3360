#include "check/views/report_view.h"

#include "check/findings/board_findings.h"
#include "check/findings/code_findings.h"
#include "check/findings/config_findings.h"
#include "check/findings/findings.h"
#include "check/findings/holiday_file_findings.h"
#include "check/findings/screen_findings.h"
#include "check/findings/set_findings.h"
#include "check/findings/variant_findings.h"
#include "check/model/plan.h"

namespace daygem {

namespace {

/// What a nightly log keeps: what would go wrong, or may, tonight or this week.
void print_quietly(Console& console, const Findings& findings, std::chrono::year_month_day today) {
  for (const Finding& finding : findings)
    if (touches_this_week(finding, today)) print_finding(console, finding);
}

void print_findings(Console& console, const Findings& findings) {
  print_heading(console, "DayGem board check");
  console.print_line("");
  for (const Finding& finding : findings) print_finding(console, finding);
  console.print_line("");
}

}  // namespace

bool print_report(Console& console, const Board& board, std::chrono::year_month_day today, bool quiet) {
  Findings findings;
  DayScreens ordinary = ordinary_days(board);
  report_config_file(board.reading, findings);
  report_names_read_from(board, findings);
  report_config_values(board.reading, ordinary, findings);
  report_board(board, ordinary, today, findings);
  report_passed_over(board, today, findings);
  report_siblings(board, findings);
  report_variants(board.variants, board.config(), findings);
  report_codes(board, findings);
  report_holiday_file(board.holiday_file, board.calendar, today, findings);
  report_table_dates(board.holiday_file, today, findings, board.calendar.zone);
  if (quiet) {
    print_quietly(console, findings, today);
  } else {
    print_findings(console, findings);
    print_verdict(console, findings);
  }
  return count(findings, Severity::problem) == 0;
}

void print_unreadable(Console& console, const ConfigReading& reading, bool quiet) {
  Findings findings;
  report_config_file(reading, findings);
  if (quiet) {
    // Nothing here is bound to a date: every problem stands tonight.
    print_quietly(console, findings, {});
    return;
  }
  print_findings(console, findings);
  console.print_line("The run installs nothing. It prints:");
  console.print_text("  ");
  print_wrapped(console, shown("TRY CREATING A .CFG FILE.  THANKS. ERROR # " + std::to_string(reading.error)), 2);
  console.print_line("");
  print_verdict(console, findings);
}

}  // namespace daygem
