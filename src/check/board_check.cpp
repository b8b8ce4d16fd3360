#include "check/board_check.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/errors.h"
#include "credits/credit_line.h"
#include "text/ascii.h"
#include "screens/install_screen.h"
#include "screens/screen_paths.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

std::string error_words(int number) {
  return "ERROR # " + std::to_string(number) + ", " + std::string(error_message(number));
}

std::string_view kind_words(EntryKind kind) {
  switch (kind) {
    case EntryKind::fifo: return "a FIFO";
    case EntryKind::device: return "a device";
    case EntryKind::directory: return "a directory";
    default: return "something";
  }
}

/// Follows "is" or "are".
std::string fault_words(const ScreenCheck& screen) {
  if (screen.irregular())
    return std::string(kind_words(screen.kind)) + ", not a regular file, which the run can't install";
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

bool lost_to(int open_error, bool directory_broken) {
  int e = open_error;
  return directory_broken && (e == error::file_not_found || e == error::path_not_found || e == error::bad_file_name);
}

bool lost_to(const ScreenCheck& screen, bool directory_broken) { return lost_to(screen.open_error, directory_broken); }

/// Screens a broken screen directory accounts for are told under it, not one by one.
struct Absorbed {
  bool directory_broken = false;
  bool operator()(const ScreenCheck& screen) const { return lost_to(screen, directory_broken); }
};

void report_ordinary_days(const BoardCheck& board, const ConfigReading& reading, const Absorbed& absorbed,
                          Findings& findings) {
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
  struct Group {
    std::vector<int> lines;
    Finding finding;
    std::string first;  // the one entry's words, when it stays alone
  };
  std::map<std::string, Group> by_fault;
  std::vector<std::string> order;
  for (std::size_t i = 0; i < board.entries.size(); ++i) {
    const ScreenCheck& entry = board.entries[i];
    int line = reading.line_of(ConfigField::random_file, i + 1);
    if (entry.there()) {
      there_lines.push_back(line);
      continue;
    }
    if (absorbed(entry)) continue;
    std::string fault = fault_words(entry);
    auto [at, fresh] = by_fault.try_emplace(fault, Group{{}, Finding(severity, ""), ""});
    Group& group = at->second;
    if (fresh) {
      order.push_back(fault);
      group.first = "line " + std::to_string(line) + ": " + field_words(ConfigField::random_file, i + 1) + ", " +
                    shown(entry.path) + ", is " + fault + ": on the days it is drawn " + fallback_words(board) + ".";
    }
    group.lines.push_back(line);
    add_detail(group.finding, "line " + std::to_string(line) + ": " + shown(entry.path));
  }
  for (const std::string& fault : order) {
    Group& group = by_fault.at(fault);
    if (group.lines.size() == 1) {
      findings.push_back({severity, group.first});
      continue;
    }
    group.finding.text = line_list(group.lines) + ": " + std::to_string(group.lines.size()) +
                         " screens of the list are " + fault + ": on the days they are drawn " +
                         fallback_words(board) + ":";
    findings.push_back(std::move(group.finding));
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

void report_default(const BoardCheck& board, const ConfigReading& reading, const Absorbed& absorbed,
                    Findings& findings) {
  std::string path = shown(screen_path(reading.config, default_screen_name));
  if (board.fallback.there()) {
    findings.push_back(
        {Severity::ok, std::string(default_screen_name) + ", the default screen, is there: " + path + "."});
    return;
  }
  if (absorbed(board.fallback)) return;
  std::string text = path + ", the default screen, is " + fault_words(board.fallback);
  if (fallback_needed(board))
    findings.push_back(
        {Severity::problem, text + ": where the run falls back on it, it ends with a fatal report."});
  else
    findings.push_back(
        {Severity::warning, text + ": the run has nothing to fall back on if a screen goes missing."});
}

void report_holidays(const BoardCheck& board, const ConfigReading& reading, const Absorbed& absorbed,
                     Findings& findings) {
  std::vector<const ScreenCheck*> there;
  std::map<std::string, std::vector<const ScreenCheck*>> by_fault;
  for (const HolidayScreen& holiday : board.holidays) {
    if (holiday.screen.there())
      there.push_back(&holiday.screen);
    else if (!absorbed(holiday.screen))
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

void report_display(const BoardCheck& board, const ConfigReading& reading, bool directory_broken,
                    Findings& findings) {
  const DisplayCheck& display = board.display;
  std::string lines =
      line_list({reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::target_dir)});
  std::string path = shown(display.path);
  std::string fatal = ", and so does its fall-back: the run ends with a fatal report.";
  EntryKind kind = display.facts.kind;
  if (!display.facts.link_target.empty())
    findings.push_back({Severity::note, lines + ": the display file " + path + " is a symbolic link to " +
                                            shown(display.facts.link_target) +
                                            (kind == EntryKind::missing ? ", which is not there" : "") +
                                            ": that is the file the run writes."});
  if (is_special(kind)) {
    findings.push_back({Severity::problem, lines + ": the display file " + path + " is " +
                                               std::string(kind_words(kind)) +
                                               ", not a regular file: the run can't put a screen there, "
                                               "and ends with a fatal report."});
    return;
  }
  if (lost_to(display.read_error, directory_broken)) return;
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

/// "C:\\WC\\HOLIDAY\\" as Linux would have it written: from / and from the current directory.
std::string without_drive(std::string_view prefix, bool from_root) {
  std::string path(prefix.substr(2));
  std::replace(path.begin(), path.end(), '\\', '/');
  std::size_t start = path.find_first_not_of('/');
  path = start == std::string::npos ? "" : path.substr(start);
  return from_root ? "/" + path : path;
}

bool has_drive_letter(std::string_view prefix) {
  return prefix.size() >= 2 && prefix[1] == ':' &&
         ((prefix[0] >= 'A' && prefix[0] <= 'Z') || (prefix[0] >= 'a' && prefix[0] <= 'z'));
}

/// A directory prefix that keeps the run from every name in it; the names
/// it costs go under it. Returns whether it is broken.
bool report_directory(const DirectoryCheck& directory, const ConfigReading& reading, ConfigField field,
                      const std::string& prefix, const std::string& joined_example, Findings& findings) {
  std::string where = "line " + std::to_string(reading.line_of(field)) + ": " + field_words(field) + " " +
                      shown(prefix);
  if (!is_directory_prefix(prefix)) {
    char separator =
        prefix.find('/') != std::string::npos && prefix.find('\\') == std::string::npos ? '/' : '\\';
    findings.push_back({Severity::problem, where + " does not end in " + separator +
                                               ": the run puts names right after it (" +
                                               shown(prefix + joined_example) + "). End the line with " +
                                               separator + "."});
    return true;
  }
  bool missing = !prefix.empty() && directory.kind != EntryKind::directory;
  if (directory.drive_letter) {
    std::string dropped = shown(without_drive(prefix, true));
    findings.push_back(
        {missing ? Severity::problem : Severity::warning,
         where + " begins with a drive letter, and Linux has none: the run drops " + prefix.substr(0, 2) +
             " and looks in " + dropped + (missing ? ", which does not exist" : "") +
             ". Write the directory as Linux names it, from / (such as " + dropped +
             ") or from the current directory (such as " + shown(without_drive(prefix, false)) + ")."});
    return missing;
  }
  // A missing display directory has words of its own, with the stamp's error.
  if (missing && field == ConfigField::source_dir) {
    findings.push_back({Severity::problem, where + (directory.kind == EntryKind::missing ? " does not exist"
                                                                                          : " is no directory") +
                                               "."});
    return true;
  }
  return false;
}

/// What a broken screen directory costs, told under its finding.
void tell_lost_screens(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  Finding& cause = findings.back();
  std::vector<int> lines;
  for (std::size_t i = 0; i < board.entries.size(); ++i)
    if (lost_to(board.entries[i], true)) lines.push_back(reading.line_of(ConfigField::random_file, i + 1));
  std::vector<const ScreenCheck*> holidays;
  for (const HolidayScreen& holiday : board.holidays)
    if (lost_to(holiday.screen, true)) holidays.push_back(&holiday.screen);
  bool fallback = lost_to(board.fallback, true);
  if (lines.empty() && holidays.empty() && !fallback) return;
  cause.text += std::string(" So the run finds none of these, and ") +
                (fallback ? "ends with a fatal report on their days:"
                          : "installs " + std::string(default_screen_name) + " in their place:");
  if (!lines.empty())
    add_detail(cause, line_list(lines) + ": " + counted(lines.size(), "screen", "screens") + " of the list");
  if (!holidays.empty())
    add_detail(cause, counted(holidays.size(), "holiday screen: ", "holiday screens: ") + names_of(holidays));
  if (fallback) add_detail(cause, "the default screen " + shown(board.fallback.path));
}

void report_display_self(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  const std::string& identity = board.display.facts.identity;
  if (identity.empty()) return;
  std::string lines =
      line_list({reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::target_dir)});
  std::string display = "the display file " + shown(board.display.path);
  if (identity == reading.identity)
    findings.push_back({Severity::problem, lines + ": " + display + " is " + shown(reading.name) +
                                               " itself: the run copies a screen over its own configuration, "
                                               "and the next night's run can't read it."});
  Finding screens{Severity::problem, lines + ": " + display +
                                         " is also a screen the run installs: the copy copies it onto itself, "
                                         "and the stamp rewrites its line 1 for good:"};
  std::vector<std::string> seen;
  auto look = [&](const ScreenCheck& screen, const std::string& role) {
    if (screen.identity != identity || std::find(seen.begin(), seen.end(), screen.name) != seen.end()) return;
    seen.push_back(screen.name);
    add_detail(screens, shown(screen.path) + role);
  };
  for (std::size_t i = 0; i < board.entries.size(); ++i)
    look(board.entries[i], " (line " + std::to_string(reading.line_of(ConfigField::random_file, i + 1)) + ")");
  for (const HolidayScreen& holiday : board.holidays) look(holiday.screen, " (on " + holiday.when + ")");
  if (board.ordinary) look(*board.ordinary, " (on ordinary days)");
  look(board.fallback, " (the default screen)");
  if (!seen.empty()) findings.push_back(std::move(screens));
}

void report_case_twins(const BoardCheck& board, Findings& findings) {
  if (board.case_twins.empty()) return;
  Finding twins{Severity::warning,
                "names that differ only in letter case stand side by side: the run opens the one spelt as it "
                "asks for it, and never the other:"};
  for (const CaseTwins& twin : board.case_twins) {
    std::string others;
    for (const std::string& name : twin.names)
      if (name != twin.opened) others += (others.empty() ? "" : " ") + shown(name);
    add_detail(twins, shown(twin.wanted) + ": " +
                          (twin.opened.empty() ? "none of " + others + " is spelt so, and the run finds none"
                                               : "opens " + shown(twin.opened) + ", never " + others));
  }
  findings.push_back(std::move(twins));
}

/// `text` in quotes, cut to a readable length.
std::string quoted(std::string_view text) {
  constexpr std::size_t longest = 40;
  std::string cut = shown(text.substr(0, longest));
  if (!cut.starts_with('"')) cut = '"' + cut + '"';
  if (text.size() > longest) cut += "... (" + std::to_string(text.size()) + " bytes)";
  return cut;
}

void report_first_lines(const BoardCheck& board, Findings& findings) {
  Finding lines{Severity::warning, ""};
  std::unordered_map<std::string, bool> seen;
  std::size_t screens = 0;
  auto look = [&](const ScreenCheck& screen) {
    if (!screen.there() || screen.first_line_replaced.empty()) return;
    if (!seen.try_emplace(screen.identity.empty() ? screen.path : screen.identity, true).second) return;
    ++screens;
    add_detail(lines, shown(screen.path) + ": keeps " + quoted(screen.first_line_kept) + ", loses " +
                          quoted(screen.first_line_replaced));
  };
  for (const ScreenCheck& entry : board.entries) look(entry);
  for (const HolidayScreen& holiday : board.holidays) look(holiday.screen);
  if (board.ordinary) look(*board.ordinary);
  look(board.fallback);
  if (screens == 0) return;
  lines.text = (screens == 1 ? std::string("1 screen holds") : std::to_string(screens) + " screens hold") +
               " more on line 1 than the stamp keeps: it keeps the first " + std::to_string(credit_keep) +
               " characters and puts its credit in place of the rest, on the board's copy (the screen itself "
               "stays as it is):";
  findings.push_back(std::move(lines));
}

void report_interpreter(const BoardCheck& board, Findings& findings) {
  if (!board.interpreter) {
    findings.push_back({Severity::ok, "COMSPEC is not set: the run's built-in COPY does the copy."});
    return;
  }
  const InterpreterProgram& program = *board.interpreter;
  std::string why;
  switch (program.fault) {
    case ProgramFault::none:
      findings.push_back({Severity::ok, "the copy runs through COMSPEC, " + shown(program.name) + "."});
      return;
    case ProgramFault::missing: why = "which is not there"; break;
    case ProgramFault::directory: why = "which is a directory"; break;
    case ProgramFault::not_regular: why = "which is not a regular file"; break;
    case ProgramFault::not_executable: why = "which may not be run"; break;
  }
  findings.push_back({Severity::problem, "COMSPEC names " + shown(program.name) + ", " + why +
                                             ": the run can't start it (" +
                                             error_words(error::illegal_function_call) +
                                             "), nor for its fall-back, and ends with a fatal report. Set "
                                             "COMSPEC to the interpreter's full name, or unset it for the "
                                             "built-in COPY."});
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

namespace {

/// Line 1 before and after the stamp, the stamp's own work telling what it keeps.
void read_first_line(ScreenCheck& check, std::string_view screen) {
  constexpr std::string_view line_ends("\r\n\x1a", 3);
  std::string stamped;
  try {
    stamped = stamped_screen(screen);
  } catch (const RunError&) {
    return;  // no line 1, or one too long for the stamp: told elsewhere
  }
  std::string_view after = std::string_view(stamped).substr(0, stamped.find_first_of(line_ends));
  std::string_view kept = after.substr(0, after.size() - credit_text.size());
  std::string before;
  for (char c : screen.substr(0, screen.find_first_of(line_ends)))
    if (c != '\0') before += c;
  check.first_line_kept = kept;
  if (before.size() > kept.size() && before.substr(kept.size()) != credit_text)
    check.first_line_replaced = before.substr(kept.size());
}

}  // namespace

ScreenCheck check_screen(FileSystem& files, const ScreenConfig& config, std::string_view name) {
  ScreenCheck check{std::string(name), screen_path(config, name)};
  check.command_length = copy_command(config, name).size();
  FileFacts facts = files.file_facts(check.path);
  check.kind = facts.kind;
  check.identity = std::move(facts.identity);
  // The run's probe would wait on a FIFO for a writer; so would the check.
  if (check.irregular()) return check;
  TextFile file(files);
  try {
    probe_screen(file, check.path);
    file.open_read(check.path);
    check.empty = file.at_end();
    if (!check.empty) read_first_line(check, file.read_rest());
  } catch (const RunError& raised) {
    // A screen too big to stamp opens all the same: the probe is what the recovery looks at.
    if (raised.number() != error::out_of_string_space) check.open_error = raised.number();
  }
  file.close();
  return check;
}

std::string screen_fault(const ScreenCheck& screen) {
  if (screen.irregular()) return std::string(kind_words(screen.kind)).substr(2) + ", no file";
  if (screen.open_error == error::file_not_found) return "missing";
  if (screen.open_error != 0) return "ERROR # " + std::to_string(screen.open_error);
  if (!screen.fits()) return "copy command too long";
  if (screen.empty) return "empty";
  return "";
}

std::string outcome(const ScreenCheck& screen, const ScreenCheck& fallback) {
  if (screen.installs()) return "there";
  if (fallback.installs()) return screen_fault(screen) + ": " + default_screen_name + " instead";
  // The recovery would take the same file again.
  if (same_ignoring_case(screen.name, default_screen_name)) return screen_fault(screen) + ": the run fails";
  return screen_fault(screen) + "; " + default_screen_name + " " + screen_fault(fallback) +
         " too: the run fails";
}

Severity outcome_severity(const ScreenCheck& screen, const ScreenCheck& fallback) {
  if (screen.installs()) return Severity::ok;
  return fallback.installs() ? Severity::warning : Severity::problem;
}

DisplayCheck check_display(FileSystem& files, const ScreenConfig& config) {
  DisplayCheck check{display_path(config)};
  check.facts = files.file_facts(check.path);
  // An open of a FIFO waits for the other end.
  if (check.facts.is_special()) return check;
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

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string upper(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = ascii_upper(c);
  return folded;
}

/// The names of each directory, by their upper-case spelling; each directory is listed once.
class DirectoryNames {
 public:
  explicit DirectoryNames(FileSystem& files) : files_(files) {}

  /// Where `path` has neighbours of its own name in another letter case.
  std::optional<CaseTwins> twins_of(const std::string& path) {
    auto [directory, name] = split(path);
    if (name.empty()) return std::nullopt;
    const Listing& listing = listing_of(directory);
    auto found = listing.names.find(upper(name));
    if (found == listing.names.end() || found->second.size() < 2) return std::nullopt;
    CaseTwins twins{path, found->second, ""};
    std::sort(twins.names.begin(), twins.names.end());
    for (const std::string& entry : twins.names)
      if (entry == name) twins.opened = entry;
    return twins;
  }

  /// `path` is a plain name that its directory, listed, holds in no letter
  /// case: an open would find it missing, so a long list of such names costs
  /// no open apiece.
  bool surely_missing(const std::string& path) {
    auto [directory, name] = split(path);
    if (name.empty() || name.size() > 255 || name.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos)
      return false;
    const Listing& listing = listing_of(directory);
    return listing.listed && !listing.names.contains(upper(name));
  }

 private:
  struct Listing {
    bool listed = false;
    std::unordered_map<std::string, std::vector<std::string>> names;  // by upper-case spelling
  };

  static std::pair<std::string, std::string_view> split(const std::string& path) {
    std::size_t cut = path.size();
    while (cut > 0 && !is_separator(path[cut - 1])) --cut;
    return {path.substr(0, cut), std::string_view(path).substr(cut)};
  }

  const Listing& listing_of(const std::string& directory) {
    auto [at, fresh] = listings_.try_emplace(directory);
    if (fresh) {
      std::vector<std::string> names;
      at->second.listed = files_.list_directory(directory, names) == FileFault::none;
      for (std::string& entry : names) at->second.names[upper(entry)].push_back(std::move(entry));
    }
    return at->second;
  }

  FileSystem& files_;
  std::unordered_map<std::string, Listing> listings_;
};

DirectoryCheck check_directory(FileSystem& files, const std::string& prefix) {
  DirectoryCheck check;
  check.drive_letter = !files.has_drive_letters() && has_drive_letter(prefix);
  if (!prefix.empty() && is_directory_prefix(prefix)) check.kind = files.file_facts(prefix).kind;
  return check;
}

}  // namespace

BoardCheck check_board(FileSystem& files, const ScreenConfig& config, const HolidayCalendar& calendar,
                       std::string_view config_name) {
  BoardCheck board;
  DirectoryNames directories(files);
  // A list may name one screen many times over; each is looked at once.
  std::unordered_map<std::string, ScreenCheck> checked;
  checked.reserve(config.random_files.size() + 40);
  auto check = [&](const std::string& name) -> const ScreenCheck& {
    auto at = checked.find(name);
    if (at != checked.end()) return at->second;
    ScreenCheck screen{name, screen_path(config, name), error::file_not_found};
    if (directories.surely_missing(screen.path)) {
      screen.kind = EntryKind::missing;
      screen.command_length = copy_command(config, name).size();
    } else {
      screen = check_screen(files, config, name);
    }
    return checked.emplace(name, std::move(screen)).first->second;
  };
  board.entries.reserve(config.random_files.size());
  for (const std::string& entry : config.random_files) board.entries.push_back(check(entry));
  for (const Holiday& holiday : calendar.holidays) {
    for (const std::string& name : holiday_screen_names(holiday.code, holiday.screens)) {
      // Two holidays may share a screen: it is listed once.
      bool listed = std::any_of(board.holidays.begin(), board.holidays.end(),
                                [&](const HolidayScreen& known) { return same_ignoring_case(known.screen.name, name); });
      if (!listed) board.holidays.push_back({holiday.date_text, check(name)});
    }
  }
  DayPlan plan = ordinary_plan(config);
  if (plan.drawn)
    board.draws = ordinary_day_draws(config);
  else
    board.ordinary = check(plan.screen_name);
  board.fallback = check(recovery_screen_name);
  board.display = check_display(files, config);
  board.source_dir = check_directory(files, config.source_dir);
  board.target_dir = check_directory(files, config.target_dir);

  std::vector<std::string> paths{std::string(config_name), board.display.path};
  for (const auto& [name, screen] : checked) paths.push_back(screen.path);
  std::unordered_map<std::string, bool> seen;
  for (const std::string& path : paths) {
    std::optional<CaseTwins> twins = directories.twins_of(path);
    if (twins && seen.try_emplace(upper(path), true).second) board.case_twins.push_back(std::move(*twins));
  }
  std::sort(board.case_twins.begin(), board.case_twins.end(),
            [](const CaseTwins& a, const CaseTwins& b) { return a.wanted < b.wanted; });
  return board;
}

void report_board(const BoardCheck& board, const ConfigReading& reading, Findings& findings) {
  const ScreenConfig& config = reading.config;
  bool screens_lost = report_directory(board.source_dir, reading, ConfigField::source_dir, config.source_dir,
                                       "XMAS.BBS", findings);
  if (screens_lost) tell_lost_screens(board, reading, findings);
  bool display_lost = report_directory(board.target_dir, reading, ConfigField::target_dir, config.target_dir,
                                       config.target_file, findings);
  Absorbed absorbed{screens_lost};
  report_ordinary_days(board, reading, absorbed, findings);
  report_default(board, reading, absorbed, findings);
  report_holidays(board, reading, absorbed, findings);
  report_first_lines(board, findings);
  report_case_twins(board, findings);
  report_display(board, reading, display_lost, findings);
  report_display_self(board, reading, findings);
  report_commands(board, reading, findings);
  report_interpreter(board, findings);
}

}  // namespace daygem
