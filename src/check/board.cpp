#include "check/board.h"

#include <algorithm>
#include <unordered_set>

#include "check/board_probes.h"
#include "check/day_choice.h"
#include "core/errors.h"
#include "credits/credit_line.h"
#include "screens/install_screen.h"
#include "screens/screen_paths.h"
#include "text/ascii.h"
#include "textfile/text_file.h"

namespace daygem {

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

/// Opens the display file for writing only when it is there; nothing is created or emptied.
DisplayCheck check_display(FileSystem& files, const ScreenConfig& config) {
  DisplayCheck check{display_path(config)};
  check.facts = file_facts_of(files, check.path);
  // An open of a FIFO waits for the other end.
  if (check.facts.is_special()) return check;
  TextFile file(files);
  try {
    file.open_read(check.path);
  } catch (const RunError& raised) {
    check.read_error = raised.number();
  }
  file.close();
  if (check.read_error == 0) check.write_error = write_open_error(files, check.path);
  return check;
}

bool has_drive_letter(std::string_view prefix) {
  return prefix.size() >= 2 && prefix[1] == ':' &&
         ((prefix[0] >= 'A' && prefix[0] <= 'Z') || (prefix[0] >= 'a' && prefix[0] <= 'z'));
}

DirectoryCheck check_directory(FileSystem& files, const std::string& prefix) {
  DirectoryCheck check;
  check.drive_letter = !has_drive_letters(files) && has_drive_letter(prefix);
  if (!prefix.empty() && is_directory_prefix(prefix)) check.kind = file_facts_of(files, prefix).kind;
  return check;
}

/// Each path the run opens, the configuration's and the display file's among
/// them, that has names beside it in another letter case; each once.
std::vector<CaseTwins> case_twins_of(const Board& board, DirectoryNames& directories) {
  std::vector<std::string> paths{board.reading.name, board.display.path};
  board.visit([&](const RoleScreen& seen) { paths.push_back(seen.screen.path); });
  std::vector<CaseTwins> found;
  std::unordered_set<std::string> seen;
  for (const std::string& path : paths) {
    if (!seen.insert(upper(path)).second) continue;
    if (std::optional<CaseTwins> twins = directories.twins_of(path)) found.push_back(std::move(*twins));
  }
  std::sort(found.begin(), found.end(), [](const CaseTwins& a, const CaseTwins& b) { return a.wanted < b.wanted; });
  return found;
}

}  // namespace

ScreenCheck check_screen(FileSystem& files, const ScreenConfig& config, std::string_view name) {
  ScreenCheck check{std::string(name), screen_path(config, name)};
  check.command_length = copy_command(config, name).size();
  FileFacts facts = file_facts_of(files, check.path);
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

void Board::visit(const std::function<void(const RoleScreen&)>& see) const {
  for (std::size_t i = 0; i < entries.size(); ++i) see({ScreenRole::entry, *entries[i], i + 1});
  for (const HolidayScreen& holiday : holidays) see({ScreenRole::holiday, *holiday.screen, 0, holiday.when});
  if (ordinary) see({ScreenRole::ordinary, *ordinary});
  see({ScreenRole::fallback, *fallback});
}

Board read_board(FileSystem& files, CommandRunner& commands, ConfigReading reading, BoardReach reach) {
  Board board;
  board.reading = std::move(reading);
  board.holiday_file = read_holiday_file(files);
  board.calendar = holiday_calendar(board.holiday_file);
  const ScreenConfig& config = board.config();
  DirectoryNames directories(files);
  // A list may name one screen many times over; each is looked at once.
  board.screens_.reserve(config.random_files.size() + 40);
  auto check = [&](const std::string& name) -> const ScreenCheck* {
    auto at = board.screens_.find(name);
    if (at != board.screens_.end()) return &at->second;
    ScreenCheck screen{name, screen_path(config, name), error::file_not_found};
    if (directories.surely_missing(screen.path)) {
      screen.kind = EntryKind::missing;
      screen.command_length = copy_command(config, name).size();
    } else {
      screen = check_screen(files, config, name);
    }
    return &board.screens_.emplace(name, std::move(screen)).first->second;
  };
  board.entries.reserve(config.random_files.size());
  for (const std::string& entry : config.random_files) board.entries.push_back(check(entry));
  // Two holidays may share a screen: the report lists it once.
  std::unordered_set<std::string> listed;
  for (const Holiday& holiday : board.calendar.holidays) {
    for (const std::string& name : holiday_screen_names(holiday.code, holiday.screens)) {
      const ScreenCheck* screen = check(name);
      if (listed.insert(upper(name)).second) board.holidays.push_back({holiday.date_text, screen});
    }
  }
  DayPlan ordinary = ordinary_plan(config);
  if (!ordinary.drawn) board.ordinary = check(ordinary.screen_name);
  board.fallback = check(recovery_screen_name);
  if (reach == BoardReach::screens) return board;

  board.display = check_display(files, config);
  board.source_dir = check_directory(files, config.source_dir);
  board.target_dir = check_directory(files, config.target_dir);
  board.case_twins = case_twins_of(board, directories);
  board.interpreter = interpreter_program(commands);
  return board;
}

}  // namespace daygem
