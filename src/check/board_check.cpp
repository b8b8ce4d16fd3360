#include "check/board_check.h"

#include <algorithm>
#include <map>

#include "core/errors.h"
#include "screens/install_screen.h"
#include "screens/screen_paths.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

// Any day of a leap year: the table's dates come from the run's own lookup.
constexpr int every_date_year = 2000;

std::string error_words(int number) {
  return "ERROR # " + std::to_string(number) + ", " + std::string(error_message(number));
}

/// Follows "is" or "are".
std::string fault_words(const ScreenCheck& screen) {
  if (screen.open_error == error::file_not_found) return "missing";
  if (screen.open_error != 0) return "unreadable (" + error_words(screen.open_error) + ")";
  if (screen.empty)
    return "empty, so the stamp finds no first line (" + error_words(error::input_past_end) + ")";
  return "";
}

std::string names_of(const std::vector<const ScreenCheck*>& screens) {
  std::string text;
  for (const ScreenCheck* screen : screens) text += (text.empty() ? "" : " ") + shown(screen->name);
  return text;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

bool fallback_needed(const BoardCheck& board) {
  auto fails = [](const ScreenCheck& screen) { return !screen.installs(); };
  if (board.ordinary && fails(*board.ordinary)) return true;
  for (const DrawShare& share : board.draws)
    if (share.entry == 0 || fails(board.entries[share.entry - 1])) return true;
  return std::any_of(board.holidays.begin(), board.holidays.end(),
                     [&](const HolidayScreen& holiday) { return fails(holiday.screen); });
}

/// What falling back means for the screens that can't be installed.
std::string fallback_words(const BoardCheck& board) {
  if (board.fallback.installs()) return std::string("the run installs ") + default_screen_name + " instead";
  return std::string("the run ends with a fatal report, as ") + default_screen_name + " cannot stand in";
}

void report_ordinary_days(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  if (board.ordinary) {
    if (board.ordinary->name == default_screen_name)
      findings.push_back(
          {Severity::note, "line " + std::to_string(reading.line_of(ConfigField::random_count)) +
                               ": the count is " + count_text(reading.config.random_count) +
                               ": on ordinary days the run installs " + default_screen_name + "."});
    return;
  }
  std::vector<int> there_lines;
  Severity severity = board.fallback.installs() ? Severity::warning : Severity::problem;
  for (std::size_t i = 0; i < board.entries.size(); ++i) {
    const ScreenCheck& entry = board.entries[i];
    int line = reading.line_of(ConfigField::random_file, i + 1);
    if (entry.there()) {
      there_lines.push_back(line);
      continue;
    }
    findings.push_back({severity, "line " + std::to_string(line) + ": " +
                                      field_words(ConfigField::random_file, i + 1) + ", " +
                                      shown(entry.path) + ", is " + fault_words(entry) +
                                      ": on the days it is drawn " + fallback_words(board) + "."});
  }
  if (there_lines.empty()) return;
  std::string lines = line_list(there_lines);
  if (there_lines.size() == board.entries.size())
    findings.push_back(
        {Severity::ok, lines + ": " +
                           (board.entries.size() == 1 ? std::string("the screen for ordinary days is")
                                                      : "the " + std::to_string(board.entries.size()) +
                                                            " screens for ordinary days are all") +
                           " there."});
  else
    findings.push_back({Severity::ok, lines + ": " + std::to_string(there_lines.size()) + " of the " +
                                          std::to_string(board.entries.size()) +
                                          " screens for ordinary days " +
                                          (there_lines.size() == 1 ? "is" : "are") + " there."});
}

void report_default(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  std::string path = shown(screen_path(reading.config, default_screen_name));
  if (board.fallback.there()) {
    findings.push_back(
        {Severity::ok, std::string(default_screen_name) + ", the default screen, is there: " + path + "."});
    return;
  }
  std::string text = path + ", the default screen, is " + fault_words(board.fallback);
  if (fallback_needed(board))
    findings.push_back(
        {Severity::problem, text + ": where the run falls back on it, it ends with a fatal report."});
  else
    findings.push_back(
        {Severity::warning, text + ": the run has nothing to fall back on if a screen goes missing."});
}

void report_holidays(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  std::vector<const ScreenCheck*> there;
  std::map<std::string, std::vector<const ScreenCheck*>> by_fault;
  for (const HolidayScreen& holiday : board.holidays) {
    if (holiday.screen.there())
      there.push_back(&holiday.screen);
    else
      by_fault[fault_words(holiday.screen)].push_back(&holiday.screen);
  }
  std::size_t all = board.holidays.size();
  if (there.size() == all)
    findings.push_back({Severity::ok, "all " + std::to_string(all) + " holiday screens are there."});
  else if (!there.empty())
    findings.push_back({Severity::ok, std::to_string(there.size()) + " of the " + std::to_string(all) +
                                          " holiday screens " + (there.size() == 1 ? "is" : "are") +
                                          " there: " + names_of(there) + "."});
  std::string directory = "in " + shown(reading.config.source_dir) + " (line " +
                          std::to_string(reading.line_of(ConfigField::source_dir)) + ")";
  if (reading.config.source_dir.empty()) directory = "in this directory";
  Severity severity = board.fallback.installs() ? Severity::warning : Severity::problem;
  for (const auto& [fault, screens] : by_fault) {
    bool one = screens.size() == 1;
    findings.push_back({severity, counted(screens.size(), "holiday screen ", "holiday screens ") + directory +
                                      (one ? " is " : " are ") + fault + ": on " +
                                      (one ? "its date " : "their dates ") + fallback_words(board) + ": " +
                                      names_of(screens) + "."});
  }
}

void report_display(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  const DisplayCheck& display = board.display;
  std::string lines =
      line_list({reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::target_dir)});
  std::string path = shown(display.path);
  std::string fatal = ", and so does its fall-back: the run ends with a fatal report.";
  if (display.read_error == 0 && display.write_error == 0) {
    findings.push_back(
        {Severity::ok, lines + ": the display file " + path +
                           " is there and can be written (it was opened for writing; nothing was "
                           "written)."});
  } else if (display.read_error == 0) {
    findings.push_back({Severity::problem, lines + ": the display file " + path +
                                               " cannot be written: the stamp meets " +
                                               error_words(display.write_error) + fatal});
  } else if (display.read_error == error::file_not_found) {
    findings.push_back(
        {Severity::warning,
         lines + ": the display file " + path + " is not there yet. The run's copy creates it; whether " +
             shown(reading.config.target_dir.empty() ? "this directory" : reading.config.target_dir) +
             " lets it is not tried, as the check changes nothing on the board."});
  } else if (display.read_error == error::path_not_found) {
    findings.push_back({Severity::problem, "line " +
                                               std::to_string(reading.line_of(ConfigField::target_dir)) +
                                               ": the display directory " + shown(reading.config.target_dir) +
                                               " does not exist: the copy fails, the stamp meets " +
                                               error_words(display.read_error) + fatal});
  } else {
    std::string hint = reading.config.target_file.empty() ? " The display file's name is empty." : "";
    findings.push_back({Severity::problem, lines + ": the display file " + path +
                                               " cannot be opened: the stamp meets " +
                                               error_words(display.read_error) + fatal + hint});
  }
}

void report_commands(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  std::vector<const ScreenCheck*> all;
  for (const ScreenCheck& entry : board.entries) all.push_back(&entry);
  for (const HolidayScreen& holiday : board.holidays) all.push_back(&holiday.screen);
  if (board.ordinary) all.push_back(&*board.ordinary);
  std::string longest_name;
  std::size_t longest = 0;
  std::string too_long;
  std::size_t over = 0;
  for (const ScreenCheck* screen : all) {
    if (screen->command_length > longest) {
      longest = screen->command_length;
      longest_name = screen->name;
    }
    if (screen->fits()) continue;
    ++over;
    too_long += " " + kept_together(shown(screen->name), "(" + std::to_string(screen->command_length) + ")");
  }
  std::string limit =
      "the " + std::to_string(max_command_length) + " characters the command interpreter takes";
  std::string makers =
      line_list({reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::source_dir),
                 reading.line_of(ConfigField::target_dir)});
  makers = " L" + makers.substr(1) + " make them long.";
  if (over == 0 && board.fallback.fits()) {
    findings.push_back({Severity::ok, "every copy command fits in " + limit + " (the longest, for " +
                                          shown(longest_name) + ", has " + std::to_string(longest) + ")."});
    return;
  }
  if (over > 0)
    findings.push_back({board.fallback.fits() ? Severity::warning : Severity::problem,
                        counted(over, "copy command is", "copy commands are") + " longer than " + limit +
                            ": " + (over == 1 ? "for this screen " : "for these screens ") +
                            fallback_words(board) + ":" + too_long + "." + makers});
  if (!board.fallback.fits())
    findings.push_back({fallback_needed(board) ? Severity::problem : Severity::warning,
                        std::string("the copy command for ") + default_screen_name + " has " +
                            std::to_string(board.fallback.command_length) + " characters, more than " +
                            limit + ": where the run falls back on it, it ends with a fatal report (" +
                            error_words(error::illegal_function_call) + ")."});
}

}  // namespace

ScreenCheck check_screen(FileSystem& files, const ScreenConfig& config, std::string_view name) {
  ScreenCheck check{std::string(name), screen_path(config, name)};
  check.command_length = copy_command(config, name).size();
  TextFile file(files);
  try {
    probe_screen(file, check.path);
    file.open_read(check.path);
    check.empty = file.at_end();
  } catch (const RunError& raised) {
    check.open_error = raised.number();
  }
  file.close();
  return check;
}

std::string screen_fault(const ScreenCheck& screen) {
  if (screen.open_error == error::file_not_found) return "missing";
  if (screen.open_error != 0) return "ERROR # " + std::to_string(screen.open_error);
  if (!screen.fits()) return "copy command too long";
  if (screen.empty) return "empty";
  return "";
}

std::string outcome(const ScreenCheck& screen, const ScreenCheck& fallback) {
  if (screen.installs()) return "there";
  if (fallback.installs()) return screen_fault(screen) + ": " + default_screen_name + " instead";
  return screen_fault(screen) + "; " + default_screen_name + " " + screen_fault(fallback) +
         " too: the run fails";
}

Severity outcome_severity(const ScreenCheck& screen, const ScreenCheck& fallback) {
  if (screen.installs()) return Severity::ok;
  return fallback.installs() ? Severity::warning : Severity::problem;
}

DisplayCheck check_display(FileSystem& files, const ScreenConfig& config) {
  DisplayCheck check{display_path(config)};
  TextFile file(files);
  try {
    file.open_read(check.path);
  } catch (const RunError& raised) {
    check.read_error = raised.number();
  }
  file.close();
  if (check.read_error != 0) return check;
  // Not through the channel: its close would empty the file.
  FileHandle handle = 0;
  FileFault fault = files.open_write(check.path, handle);
  if (fault == FileFault::none)
    files.close(handle);
  else
    check.write_error = open_write_error(fault);
  return check;
}

BoardCheck check_board(FileSystem& files, const ScreenConfig& config) {
  BoardCheck board;
  for (const std::string& entry : config.random_files)
    board.entries.push_back(check_screen(files, config, entry));
  bool ordinary_seen = false;
  for (const CalendarDate& date : days_of_year(every_date_year)) {
    DayPlan plan = plan_day(date.text(), config);
    if (!plan.holiday_code.empty()) {
      board.holidays.push_back({plan.month_day, check_screen(files, config, plan.screen_name)});
    } else if (!ordinary_seen) {
      ordinary_seen = true;
      if (plan.drawn)
        board.draws = ordinary_day_draws(config);
      else
        board.ordinary = check_screen(files, config, plan.screen_name);
    }
  }
  board.fallback = check_screen(files, config, recovery_screen_name);
  board.display = check_display(files, config);
  return board;
}

void report_board(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  report_ordinary_days(board, reading, findings);
  report_default(board, reading, findings);
  report_holidays(board, reading, findings);
  report_display(board, reading, findings);
  report_commands(board, reading, findings);
}

}  // namespace daygem
