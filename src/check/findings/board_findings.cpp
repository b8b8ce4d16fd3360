/*
 * Turns what was read of the board into findings, in the order they are told. report_board looks
 * at the two directory lines first and hands the outcome on as screens_lost and display_lost, so
 * that later reports know when a directory already accounts for a failure. The screens a broken
 * directory costs are written into that directory's own finding, which has to be the last one
 * appended at that moment. The reports share one Findings list, and the board is passed as const.
 * The --config note stands apart: report_board does not call it.
 */
#include "check/findings/board_findings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "check/findings/copy_findings.h"
#include "check/findings/display_findings.h"
#include "check/findings/screen_findings.h"
#include "check/findings/screen_refusals.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

/// What is left of "C:\\WC\\HOLIDAY\\" once the run drops its drive letter, as
/// Linux writes it: from / when a separator follows the colon, from the
/// current directory when none does ("C:HOLIDAY\\"); empty for that directory.
std::string without_drive(std::string_view prefix) {
  std::string path(prefix.substr(2));
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

/// A directory prefix that keeps the run from every name in it; the names
/// it costs go under it. Returns whether it is broken.
bool report_directory(const DirectoryCheck& directory, const ConfigReading& reading, ConfigField field,
                      const std::string& prefix, const std::string& joined_example, Findings& findings) {
  int line = reading.line_of(field);
  std::string where = "line " + std::to_string(line) + ": " + field_words(field) + " " + shown(prefix);
  // Tested first, since the directory named may well exist and the run still misses it: HOLIDAY
  // and XMAS.BBS join to HOLIDAYXMAS.BBS.
  if (!is_directory_prefix(prefix)) {
    // Follows the separator the line already uses: DISP/SCREENS is told to end in /, while
    // HOLIDAY, or a prefix that mixes both kinds, is told to end in \.
    char separator = prefix.find('/') != std::string::npos && prefix.find('\\') == std::string::npos ? '/' : '\\';
    findings.push_back({Severity::problem, FindingKind::directory_no_separator, prefix, figures_of(line),
                        where + " does not end in " + separator + ": the run puts names right after it (" +
                            shown(prefix + joined_example) + "). End the line with " + separator + "."});
    return true;
  }
  // An empty prefix is the current directory and so is not missing. A plain file under the name
  // counts as missing, as no names can be read in it.
  bool missing = !prefix.empty() && directory.kind != EntryKind::directory;
  if (directory.drive_letter) {
    std::string rest = without_drive(prefix);
    std::string looks = rest.empty()          ? "in the current directory"
                        : rest.front() == '/' ? "in " + shown(rest)
                                              : "in " + shown(rest) + ", from the current directory";
    std::string advice;
    if (rest.empty()) {
      advice = "Leave the line empty for the current directory.";
    } else {
      // For /WC/HOLIDAY/ the relative form is WC/HOLIDAY/. When rest is nothing but slashes there
      // is no start, and substr would throw on npos, so the relative form is left empty.
      std::size_t start = rest.find_first_not_of('/');
      std::string relative = start == std::string::npos ? "" : rest.substr(start);
      // Advice never moves the run from the directory it uses today.
      advice = rest.front() == '/'
                   ? "Write the directory as Linux names it, from / (such as " + shown(rest) +
                         ") or from the current directory (such as " + shown(relative) + ")."
                   : "Write the directory as Linux names it, from the current directory (" + shown(rest) +
                         ") or from / (the board's own path, such as /srv/bbs/" + rest + ").";
    }
    // The drive letter alone is a warning, as the run still reaches a directory that exists; false
    // is then returned and its names are reported as usual. A directory that is not there makes it
    // a problem and returns true.
    findings.push_back(
        {missing ? Severity::problem : Severity::warning, FindingKind::directory_drive_letter, prefix, figures_of(line),
         where + " begins with a drive letter, and Linux has none: the run drops " + prefix.substr(0, 2) +
             " and looks " + looks + (missing ? ", which does not exist" : "") + ". " + advice});
    return missing;
  }
  // A missing display directory has words of its own, with the stamp's error.
  if (missing && field == ConfigField::source_dir) {
    findings.push_back({Severity::problem, FindingKind::screen_directory_missing, prefix, figures_of(line),
                        where + (directory.kind == EntryKind::missing ? " does not exist" : " is no directory") +
                            from_current(prefix, reading.current_directory) + "."});
    return true;
  }
  // A display directory that is not there and has no drive letter also ends here, so
  // report_display gets display_lost as false and the telling is left to it.
  return false;
}

/// What a broken screen directory costs, told under its finding.
void tell_lost_screens(const Board& board, Findings& findings) {
  // Needs the directory's finding to be the last in the list: report_directory returns true just
  // after appending one. Nothing may be appended while this reference is in use.
  Finding& cause = findings.back();
  std::vector<int> lines;
  std::vector<const ScreenCheck*> holidays;
  bool fallback = false;
  board.visit([&](const RoleScreen& role) {
    if (!lost_to(role.screen.open_error, true)) return;
    switch (role.role) {
      case ScreenRole::entry: lines.push_back(board.reading.line_of(ConfigField::random_file, role.entry)); break;
      case ScreenRole::holiday: holidays.push_back(&role.screen); break;
      case ScreenRole::ordinary: break;  // DAYGEM.BBS, told as the default screen
      case ScreenRole::fallback: fallback = true; break;
    }
  });
  if (lines.empty() && holidays.empty() && !fallback) return;
  for (long long lost : figures_of(lines.size(), holidays.size(), fallback)) cause.figures.push_back(lost);
  // The default stands in for a screen that cannot be read, so once it is lost too those days have
  // nothing left to install.
  cause.text += std::string(" So the run finds none of these, and ") +
                (fallback ? "ends with a fatal report on their days:"
                          : "installs " + std::string(default_screen_name) + " in their place:");
  if (!lines.empty())
    add_detail(cause, line_list(lines) + ": " + counted(lines.size(), "screen", "screens") + " of the list");
  if (!holidays.empty())
    add_detail(cause, counted(holidays.size(), "holiday screen: ", "holiday screens: ") + names_of(holidays));
  if (fallback) add_detail(cause, "the default screen " + shown(board.fallback->path));
}

/// As root, the run writes wherever its files name: another user who can
/// change them can have a screen of the board written over any file.
void report_steering(const Board& board, Findings& findings) {
  if (!board.as_root) return;
  Finding open{Severity::warning,
               FindingKind::steering_as_root,
               "",
               {},
               "the check runs as root, as the run beside it may: other users can change what the run takes its "
               "orders from, and so have it write a screen, as root, over any file they choose:"};
  for (const SteeringFacts& steering : board.steering) {
    const FileFacts& facts = steering.facts;
    if (facts.kind == EntryKind::missing) continue;
    std::string why;
    if (facts.owner != 0) why = "owned by user " + std::to_string(facts.owner);
    // 022 covers the write bits of group and others. Mode 0664 leaves 020 and is told as writable
    // by its group; 0666 also has 002 and is told as writable by every user. A file of root's with
    // mode 0644 gives no reason and is skipped.
    if ((facts.mode & 022) != 0)
      why += std::string(why.empty() ? "" : ", ") +
             ((facts.mode & 002) != 0 ? "writable by every user" : "writable by its group") + " (mode " +
             mode_text(facts.mode) + ")";
    if (why.empty()) continue;
    std::string what = steering.what == Steering::screen_directory
                           ? "the screen directory " +
                                 (steering.name.empty() ? std::string("(this directory)") : shown(steering.name))
                           : shown(steering.name);
    add_detail(open, what + ": " + why);
  }
  if (open.details.empty()) return;
  open.figures = figures_of(open.details.size() + open.more_details);
  findings.push_back(std::move(open));
}

}  // namespace

void report_names_read_from(const Board& board, Findings& findings) {
  const ConfigReading& reading = board.reading;
  if (reading.name == config_file_name) return;
  // The current directory's path may be empty here; the sentence then falls back to plain words
  // for it.
  bool told = !reading.current_directory.empty();
  std::string cwd = told ? shown(reading.current_directory) : "the current directory";
  std::string text = "--config " + shown(reading.name) + ": as daygem --config does, the run reads the directories " +
                     "and names in it from the current directory" + (told ? ", " + cwd : "");
  if (!reading.directory.empty() && reading.directory != reading.current_directory)
    text += ", not from the file's own, " + shown(reading.directory);
  if (board.holiday_file.state == HolidayFile::State::missing)
    text += ". There is no " + std::string(holiday_file_name) + " in " + cwd + ": the table's dates stand.";
  else
    text += ". Its " + std::string(holiday_file_name) + " is " +
            (board.holiday_file_path.empty() ? std::string(holiday_file_name) + " there"
                                             : shown(board.holiday_file_path)) +
            ".";
  findings.push_back({Severity::note, FindingKind::config_read_from_current, reading.name, {}, text});
}

void report_board(const Board& board, const DayScreens& ordinary, std::chrono::year_month_day today,
                  Findings& findings) {
  const ConfigReading& reading = board.reading;
  const ScreenConfig& config = board.config();
  bool screens_lost = report_directory(board.source_dir, reading, ConfigField::source_dir, config.source_dir,
                                       "XMAS.BBS", findings);
  // Must come before the display directory is looked at, as that may append a finding and the lost
  // screens would then be told under the wrong one.
  if (screens_lost) tell_lost_screens(board, findings);
  bool display_lost = report_directory(board.target_dir, reading, ConfigField::target_dir, config.target_dir,
                                       config.target_file, findings);
  report_ordinary_days(board, ordinary, screens_lost, findings);
  report_default(board, ordinary, screens_lost, findings);
  report_holidays(board, today, screens_lost, findings);
  report_first_lines(board, findings);
  report_climbing(board, findings);
  report_refused(board, findings);
  report_case_twins(board, findings);
  report_display(board, display_lost, findings);
  report_display_self(board, findings);
  report_commands(board, ordinary, findings);
  report_interpreter(board, findings);
  report_steering(board, findings);
}

}  // namespace daygem
