// What a check found, and how it reads on an 80-column console.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"

namespace daygem {

enum class Severity { ok, note, warning, problem };

/// What a finding is about, one value per cause, so a test can tell what the
/// check decided without its words. The subject and figures each holds are
/// noted beside it.
enum class FindingKind {
  unsorted,  // a refusal of no known cause; the layout's own tests

  // The configuration, and how the run reads it.
  config_not_regular,        // the configuration's name; the error
  config_missing,            // its name; the error
  config_directory_missing,  // the directory --config names; the error
  config_unopenable,         // its name; the error
  config_lf_line_ends,       // its name; the lines ending in LF alone
  config_count_past_end,     // line of the count; the lines that follow it
  config_line_never_ends,    // line, or the run's line where the file is too large
  config_read_error,         // line, or the run's line past the end; the error
  config_byte_order_mark,    // its name
  config_reads_cleanly,      // its name; its last line
  config_read_from_current,  // its name (--config)
  name_with_blank,           // the name; its line
  list_names_with_blanks,    // the first such name; their lines
  count_negative,            // line of the count
  count_fraction_unreached,  // line of the count; the screens read
  count_fraction_drawn,      // line of the count; the screens read, the times of day that draw past them

  // The board's directories: the directory; its line, and for the screen
  // directory the screens it costs: how many of the list, how many holidays',
  // and 1 where the default's.
  directory_no_separator,
  directory_drive_letter,
  screen_directory_missing,

  // The screens.
  list_screen_faulty,        // the screen's path, or the first of a group; their lines
  ordinary_count_zero,       // line of the count
  ordinary_screens_there,    // the lines there; then how many of how many
  default_there,             // its path
  default_faulty_needed,     // its path
  default_faulty_spare,      // its path
  holiday_screens_there,     // how many of how many
  holiday_screens_faulty,    // the first screen's name; how many
  holiday_days_faulty,       // the holiday's code; its line, the days faulty, its days
  holiday_days_unlisted,     // the first holiday's code; its line, the ranges
  first_lines_long,          // how many screens
  screen_names_climb,        // how many names
  screens_refused_climbing,  // how many names
  screens_refused_outside,   // how many screens
  screens_refused_planted,   // how many screens
  screens_refused_readers,   // how many screens
  copy_commands_fit,         // the longest one's screen; its length
  copy_commands_too_long,    // the first screen; how many, then the length of each
  default_command_too_long,  // DAYGEM.BBS; its command's length
  case_twins,                // how many names the board asks for stand in several spellings

  // The display file, and what the run copies with.
  display_journal,              // the journal
  display_set_journal,          // the set journal
  display_foreign_set_journal,  // its name
  display_strange_journal,      // the journal's path
  display_link,                 // the display file; its lines
  display_link_endless,         // the display file; its lines
  display_link_nowhere,         // the display file; its lines
  display_link_planted,         // the display file; its lines
  display_not_regular,          // the display file; its lines
  display_ready,                // the display file; its lines
  display_unwritable,           // the display file; its lines, the error
  display_not_there_yet,        // the display file; its lines
  display_directory_missing,    // the directory; its line, the error
  display_unopenable,           // the display file; its lines, the error
  display_is_config,            // the display file; its lines
  display_is_holiday_file,      // the display file; its lines
  display_is_screen,            // the display file; its lines, the screens
  comspec_unset,
  comspec_tried,           // the interpreter
  comspec_untried,         // the interpreter
  comspec_copies_nothing,  // the interpreter
  comspec_named,           // the interpreter, not tried
  comspec_cannot_start,    // the interpreter
  steering_as_root,        // how many files others can change

  // DAYGEM.HOL.
  holiday_file_unreadable,
  holiday_file_too_large,  // the largest it reads, in KB
  holiday_file_not_a_file,
  holiday_file_empty,
  holiday_file_in_force,     // lines in force; then moved, added, turned off, or the line that turns the table off
  holiday_line_skipped,      // the reason; its line
  holiday_loose_offset,      // the date; its line, the names like an offset
  holiday_gone_by,           // the code; its line
  holiday_range_reversed,    // the code; its line
  holiday_day_in_no_year,    // the code; its line
  holiday_years_reversed,    // the code; its line, its SINCE, its UNTIL
  holiday_years_miss,        // the code; its line, its first year, its last year
  holiday_unless_idle,       // the code UNLESS names; its line (a code no line dates, or the line's own)
  holiday_off_with_table,    // the code; its line, the line that turns the table off
  holiday_off_not_in_table,  // the code; its line
  holiday_off_beside_date,   // the code; its line, the line with its date
  holidays_meet,             // the code shown second; the days they meet
  holiday_passed_over,       // the missing screen, or the holiday's code; the days ahead
  table_dates_missed,        // how many holidays
  table_dates_kept,          // how many holidays (a board without DAYGEM.HOL)

  // The screens' other forms (--also) and the board software's own screens.
  form_is_board_file,  // the form's path
  form_link_planted,   // the form's path
  form_not_regular,    // the form's path
  forms_refused,       // the display file's form; how many
  forms_all_there,     // the display file's form
  form_missing,        // the screen; 1
  forms_missing,       // the display file's form; how many screens
  board_variant,       // the variant's name
  codes_named,         // the family's name (--codes)
  codes_found,         // the families found; how many screens in all

  // --init and --write-calendar.
  setup_made,       // what was made
  setup_wrote,      // what was written
  setup_kept,       // what was kept
  setup_cut_short,  // the file
  setup_note,
  setup_failed,
};

/// Which nights a finding's kind touches, so that a nightly log keeps what
/// matters this week and no more.
enum class Reach {
  every_night,  // the run reads or does it whatever the date
  dated,        // the finding's days only
  no_night,     // the run does the same as without the cause
};

Reach reach_of(FindingKind kind);

/// The figures of a finding, whatever their types: line numbers, counts.
template <class... Figure>
std::vector<long long> figures_of(Figure... figure) {
  return {static_cast<long long>(figure)...};
}
inline std::vector<long long> figures_of(const std::vector<int>& lines) { return {lines.begin(), lines.end()}; }

/// One cause, and the names it touches, each on a line of its own under it.
struct Finding {
  Finding(Severity severity, FindingKind kind, std::string subject, std::vector<long long> figures, std::string text)
      : severity(severity),
        kind(kind),
        subject(std::move(subject)),
        figures(std::move(figures)),
        text(std::move(text)) {}

  Severity severity;
  FindingKind kind = FindingKind::unsorted;
  std::string subject;             // the name it is about, as the board spells it
  std::vector<long long> figures;  // its line numbers and counts, as its kind notes
  /// The coming days it touches, for a kind of Reach::dated, the earliest first.
  std::vector<std::chrono::sys_days> days;
  std::string text;
  std::vector<std::string> details;
  std::size_t more_details = 0;  // left out, so a list of a million names stays readable
};

/// The most details a finding shows.
inline constexpr std::size_t max_details = 12;

void add_detail(Finding& finding, std::string detail);

using Findings = std::vector<Finding>;

int count(const Findings& findings, Severity severity);

/// How many nights ahead of tonight the nightly log looks.
inline constexpr int quiet_nights = 7;

/// A problem, or a warning that touches tonight's run or one of the
/// quiet_nights after it: what --quiet prints.
bool touches_this_week(const Finding& finding, std::chrono::year_month_day today);

/// The widest line the check prints, so a line never wraps on an 80-column screen.
inline constexpr std::size_t report_width = 79;

/// A name as a report shows it: control bytes as ^J and the like, blanks at
/// either end kept visible inside quotes, "(empty)" for the empty text. The
/// result never breaks across lines.
std::string shown(std::string_view name);

/// `a`, a blank and `b`, never broken apart by a wrap.
std::string kept_together(std::string_view a, std::string_view b);

/// `text` never broken at its blanks by a wrap: a command to paste, say.
std::string unbroken(std::string_view text);

/// `text` as it goes to the console: the blanks inside names made plain again.
std::string printable(std::string_view text);

/// `text` in lines of at most `width`, broken at blanks; a word longer than a
/// line stands whole on a line of its own.
std::vector<std::string> wrap(std::string_view text, std::size_t width);

/// Colours for the parts of a report, as PC palette numbers, always on the
/// terminal's own background. The words themselves keep the terminal's own
/// colour, and the labels are of the normal intensity, which reads on a light
/// background as on a dark one.
namespace colour {
inline constexpr int text = Console::own_colour;
inline constexpr int heading = Console::own_colour;
inline constexpr int ok = 2;
inline constexpr int note = 3;
inline constexpr int warning = 6;
inline constexpr int problem = 4;
}  // namespace colour

/// `text` wrapped, each line after the first indented by `indent` blanks.
void print_wrapped(Console& console, std::string_view text, std::size_t indent = 0, int colour = colour::text);
void print_heading(Console& console, std::string_view text);
/// The severity as a coloured tag in a column of its own, the text beside it.
void print_finding(Console& console, const Finding& finding);
/// "Ready: no problems, 1 warning." or "Not ready: 2 problems."
void print_verdict(Console& console, const Findings& findings);

}  // namespace daygem
