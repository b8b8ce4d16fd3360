#include "check/model/board.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

#include "calendar/holiday_file.h"
#include "check/model/board_probes.h"
#include "check/model/day_choice.h"
#include "core/errors.h"
#include "credits/credit_line.h"
#include "platform/whole_file.h"
#include "screens/install_screen.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"
#include "textfile/file_replacement.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

/// The most screens of ranges' days, by ##, that the board looks at; far more than a board has.
constexpr std::size_t max_day_screens = 10000;

/// A screen's codes are told by its start: a screen keeps to one board's.
constexpr std::size_t codes_read = std::size_t{64} << 10;

/// Line 1 before and after the stamp, read as the stamp reads it and no
/// further: the stamp's own work tells what it keeps.
void read_first_line(ScreenCheck& check, TextFile& file) {
  std::string before;
  try {
    before = file.read_to_line_end();
  } catch (const RunError& raised) {
    // Too long, or too many NUL bytes: the run's stamp fails the same way.
    int e = raised.number();
    if (e != error::illegal_function_call && e != error::out_of_string_space) throw;
    check.stamp_error = e;
    return;
  }
  const std::size_t kept = stamp_keeps(before);
  check.first_line_kept = before.substr(0, kept);
  if (before.size() > kept && before.substr(kept) != credit_text) check.first_line_replaced = before.substr(kept);
}

/// "DISP/" of "DISP/WELCOME1.BBS"; empty for a name in the current directory.
std::string directory_part(std::string_view path) {
  std::size_t cut = path.size();
  while (cut > 0 && !is_path_separator(path[cut - 1])) --cut;
  return std::string(path.substr(0, cut));
}

/// Where a display file that is a link leads. A link at the chain's end means
/// it never ends; a missing end is created by the copy only in a directory that is there.
DisplayLink link_of(FileSystem& files, const FileFacts& facts) {
  if (facts.link_target.empty()) return DisplayLink::none;
  if (facts.kind != EntryKind::missing) return DisplayLink::leads_on;
  if (!file_facts_of(files, facts.path).link_target.empty()) return DisplayLink::endless;
  std::string directory = directory_part(facts.path);
  if (directory.empty() || file_facts_of(files, directory).kind == EntryKind::directory) return DisplayLink::leads_on;
  return DisplayLink::missing_directory;
}

/// What holds a journal's name of the display file, or of a form of it
/// beside it (its name with another extension), but is none of the run's own.
void add_strange_journals(FileSystem& files, const ScreenConfig& config, DisplayCheck& check) {
  auto add = [&](const std::string& file, const FileFacts& facts) {
    for (StrangeJournal& strange : strange_journals(files, facts)) {
      std::string owner = user_name_of(files, strange.owner);
      check.strange_journals.push_back({std::move(strange), std::move(owner), file});
    }
  };
  add(check.path, check.facts);
  constexpr std::string_view journal_end = ".daygem-journal";
  std::vector<std::string> names;
  if (files.list_directory(config.target_dir, names) != FileFault::none) return;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name.size() <= journal_end.size() ||
        !same_ignoring_case(name.substr(name.size() - journal_end.size()), journal_end))
      continue;
    const std::string form = name.substr(0, name.size() - journal_end.size());
    const std::string_view extension = extension_of(form);
    if (same_ignoring_case(form, config.target_file) || !is_sibling_extension(extension) ||
        !same_ignoring_case(sibling_name(config.target_file, extension), form))
      continue;
    add(config.target_dir + form, file_facts_of(files, config.target_dir + form));
  }
}

/// Opens the display file for writing only when it is there; nothing is created or emptied.
DisplayCheck check_display(FileSystem& files, const ScreenConfig& config) {
  DisplayCheck check;
  check.path = display_path(config);
  check.facts = file_facts_of(files, check.path);
  if (const auto& planted = check.facts.refused_link) {
    check.link = DisplayLink::planted;
    check.link_owner = user_name_of(files, planted->link_owner);
    check.target_owner = user_name_of(files, planted->target_owner);
    return check;
  }
  check.link = link_of(files, check.facts);
  add_strange_journals(files, config, check);
  // An open of a FIFO waits for the other end.
  if (check.facts.is_special()) return check;
  check.journal = unfinished_rewrite(files, check.facts);
  if (!check.facts.path.empty()) {
    check.set_journal = unfinished_set(files, check.facts.path);
    check.foreign_set = foreign_set_journal(files, check.facts.path);
  }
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

/// The name leads above the screen directory: through "..", or from the root
/// where the screens lie in the current directory.
bool climbs_out(const ScreenConfig& config, std::string_view name) {
  if (config.source_dir.empty() && (has_drive_letter(name) || (!name.empty() && is_path_separator(name.front()))))
    return true;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !is_path_separator(name[i])) continue;
    std::string_view part = name.substr(start, i - start);
    start = i + 1;
    if (part == "..") {
      if (--depth < 0) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return false;
}

/// `path` lies somewhere below the directory `directory`, both from the root.
bool within(std::string_view path, std::string_view directory) {
  if (directory.empty() || path.size() <= directory.size() || !path.starts_with(directory)) return false;
  return is_path_separator(directory.back()) || is_path_separator(path[directory.size()]);
}

/// The screen, display and board directories, from the root, those that are there.
std::vector<std::string> own_directories(FileSystem& files, const ScreenConfig& config) {
  std::vector<std::string> found;
  for (const std::string& directory : {config.source_dir, config.target_dir, std::string()}) {
    const std::string name = directory.empty() ? "." : directory;
    if (file_facts_of(files, name).kind != EntryKind::directory) continue;
    if (std::string real = real_path_of(files, name); !real.empty()) found.push_back(std::move(real));
  }
  return found;
}

/// As root: what the run takes its orders from, DAYGEM.HOL where there is one.
std::vector<SteeringFacts> steering_of(FileSystem& files, const Board& board) {
  std::vector<SteeringFacts> steering{{Steering::config, board.reading.name, file_facts_of(files, board.reading.name)}};
  if (board.has_holiday_file())
    steering.push_back({Steering::holiday_file, holiday_file_name, file_facts_of(files, holiday_file_name)});
  const std::string& screens = board.config().source_dir;
  FileFacts directory = file_facts_of(files, screens.empty() ? "." : screens);
  if (directory.kind == EntryKind::directory)
    steering.push_back({Steering::screen_directory, screens, std::move(directory)});
  return steering;
}

DirectoryCheck check_directory(FileSystem& files, const std::string& prefix) {
  DirectoryCheck check;
  check.drive_letter = !has_drive_letters(files) && has_drive_letter(prefix);
  if (!prefix.empty() && is_directory_prefix(prefix)) check.kind = file_facts_of(files, prefix).kind;
  return check;
}

/// Each path the run opens, the configuration's, DAYGEM.HOL's and the display
/// file's among them, that has names beside it in another letter case; each once.
std::vector<CaseTwins> case_twins_of(const Board& board, DirectoryNames& directories) {
  std::vector<std::string> paths{board.reading.name, holiday_file_name, board.display.path};
  board.visit([&](const RoleScreen& seen) { paths.push_back(seen.screen.path); });
  std::vector<CaseTwins> found;
  std::unordered_set<std::string> seen;
  for (const std::string& path : paths) {
    if (!seen.insert(upper_case(path)).second) continue;
    if (std::optional<CaseTwins> twins = directories.twins_of(path)) found.push_back(std::move(*twins));
  }
  std::sort(found.begin(), found.end(), [](const CaseTwins& a, const CaseTwins& b) { return a.wanted < b.wanted; });
  return found;
}

/// The holidays' screens, each once, each looked at by `check`; past a
/// board's worth of a range's days' screens, the ranges left are noted.
void read_holiday_screens(Board& board, const std::function<const ScreenCheck*(const std::string&)>& check) {
  // Two holidays may share a screen: the report lists it once; two lines alike list the same ones.
  std::unordered_set<std::string> listed;
  std::set<std::tuple<std::string, std::string, std::vector<std::string>>> alike;
  DayPlaces day_places(board.calendar);
  std::size_t day_screens = 0;
  for (const Holiday& holiday : board.calendar.holidays) {
    std::vector<DayCount> places{DayCount{0, 1}};
    if (names_places(holiday.screens)) {
      if (!alike.emplace(holiday.code, holiday.date_text, holiday.screens).second) continue;
      // Past a board's worth of days' screens, a plan looks at the rest as it meets them.
      const std::size_t room = (max_day_screens - std::min(day_screens, max_day_screens)) / holiday.screens.size();
      if (names_left(holiday.screens)) {
        places = holiday_counts(day_places, holiday, room + 1);
      } else {
        places.clear();
        for (int place : holiday_places(day_places, holiday, room + 1)) places.push_back({place, 1});
      }
      if (places.size() > room) {
        places.resize(room);
        board.unlisted_days.push_back(&holiday);
      }
      day_screens += places.size() * holiday.screens.size();
    }
    for (const DayCount& count : places) {
      for (const std::string& name : holiday_screen_names(holiday.code, holiday.screens, count.place, count.left)) {
        const ScreenCheck* screen = check(name);
        // A single day's ## screen is that holiday's one screen.
        int day = holiday.date.is_range() ? count.place : 0;
        if (listed.insert(upper_case(name)).second)
          board.holidays.push_back({holiday.date_text, screen, &holiday, day});
      }
    }
  }
}

/// What the copy meets around the screens: the display file, the
/// directories, the names beside them, the interpreter and who runs it.
void read_surroundings(FileSystem& files, CommandRunner& commands, Board& board, DirectoryNames& directories) {
  const ScreenConfig& config = board.config();
  board.display = check_display(files, config);
  board.source_dir = check_directory(files, config.source_dir);
  board.target_dir = check_directory(files, config.target_dir);
  board.case_twins = case_twins_of(board, directories);
  board.holiday_file_identity = file_facts_of(files, holiday_file_name).identity;
  if (board.holiday_file.state != HolidayFile::State::missing)
    board.holiday_file_path = files.real_path(holiday_file_name);
  board.interpreter = interpreter_program(commands);
  if (board.interpreter && board.interpreter->fault == ProgramFault::none)
    board.interpreter_trial = try_interpreter(files, commands, config.source_dir, config.target_dir);
  board.as_root = runs_as_root(files);
  if (board.as_root) board.steering = steering_of(files, board);
}

}  // namespace

ScreenCheck check_screen(FileSystem& files, const ScreenConfig& config, std::string_view name,
                         const FileFacts& display) {
  ScreenCheck check{std::string(name), screen_path(config, name)};
  check.command_length = copy_command(config, name).size();
  ScreenJudgement judged = judge_screen(files, config, name, display);
  FileFacts& facts = judged.facts;
  check.kind = facts.kind;
  check.nothing_there = nothing_there(facts);
  check.identity = std::move(facts.identity);
  check.real_path = std::move(judged.real_path);
  if (check.real_path.empty() && facts.kind != EntryKind::missing) check.real_path = real_path_of(files, check.path);
  if (judged.refused()) {
    check.refusal = judged.refusal;
    check.open_error = error::path_file_access;
    check.link_target = facts.link_target;
    check.mode = facts.mode;
    check.display_mode = display.kind == EntryKind::missing ? 0 : display.mode;
    check.owner = facts.kind == EntryKind::missing ? "" : user_name_of(files, facts.owner);
    if (facts.refused_link) {
      check.link_owner = user_name_of(files, facts.refused_link->link_owner);
      check.owner = user_name_of(files, facts.refused_link->target_owner);
      check.real_path = facts.refused_link->target;
    }
    return check;
  }
  // The run's probe would wait on a FIFO for a writer; so would the check.
  if (check.irregular()) return check;
  TextFile file(files);
  try {
    file.open_read(check.path);
    check.empty = file.at_end();
    if (!check.empty) read_first_line(check, file);
  } catch (const RunError& raised) {
    check.open_error = raised.number();
  }
  file.close();
  return check;
}

const ScreenCheck& Board::screen(const std::string& name) const {
  if (auto at = screens_.find(name); at != screens_.end()) return at->second;
  if (files_ == nullptr) return screens_.at(name);
  if (auto at = later_.find(name); at != later_.end()) return at->second;
  ScreenCheck screen = check_screen(*files_, config(), name, display_facts_);
  screen.climbs_out = climbs_out(config(), name);
  return later_.emplace(name, std::move(screen)).first->second;
}

bool Board::outside(const ScreenCheck& screen) const {
  if (screen.real_path.empty() || own_directories.empty()) return false;
  return std::none_of(own_directories.begin(), own_directories.end(),
                      [&](const std::string& directory) { return within(screen.real_path, directory); });
}

void Board::visit(const std::function<void(const RoleScreen&)>& see) const {
  for (std::size_t i = 0; i < entries.size(); ++i) see({ScreenRole::entry, *entries[i], i + 1});
  for (const HolidayScreen& holiday : holidays) see({ScreenRole::holiday, *holiday.screen, 0, holiday.when});
  if (ordinary) see({ScreenRole::ordinary, *ordinary});
  see({ScreenRole::fallback, *fallback});
}

const ScreenCheck& Board::form(std::string_view screen, const std::string& extension) const {
  const std::string name = sibling_name(screen, extension);
  std::string key = upper_case(name);
  if (auto at = sets.files.find(key); at != sets.files.end()) return at->second;
  if (files_ == nullptr) return sets.files.at(key);
  if (auto at = later_forms_.find(key); at != later_forms_.end()) return at->second;
  ScreenCheck form = check_screen(*files_, config(), name, sets.targets.at(extension));
  return later_forms_.emplace(std::move(key), std::move(form)).first->second;
}

WholeFile Board::form_bytes(const ScreenCheck& form, std::size_t most) const {
  if (files_ == nullptr) return {};
  return read_whole_file(*files_, form.path, most);
}

ScreenCodes Board::codes_of(const ScreenCheck& screen) const {
  if (codes_named) return {*codes_named, true};
  // A FIFO would wait for a writer, and a file the run refuses or one outside the board stays unread.
  if (files_ == nullptr || !screen.installs() || screen.refused() || outside(screen)) return {};
  if (auto at = found_codes_.find(screen.path); at != found_codes_.end()) return {at->second};
  WholeFile start = read_whole_file(*files_, screen.path, codes_read);
  CodeFamily family = start.fault == FileFault::none ? detect_codes(start.bytes) : CodeFamily::ansi;
  found_codes_.emplace(screen.path, family);
  return {family};
}

BoardValues Board::values_on(std::chrono::year_month_day day) const {
  BoardValues values;
  values.board_name = config().from_name;
  values.sysop_name = config().welcome_name;
  values.year = static_cast<int>(day.year());
  values.month = static_cast<int>(static_cast<unsigned>(day.month()));
  values.day = static_cast<int>(static_cast<unsigned>(day.day()));
  return values;
}

Board read_board(FileSystem& files, CommandRunner& commands, ConfigReading reading, BoardReach reach, Clock* zone,
                 const std::vector<std::string>& also) {
  Board board;
  board.reading = std::move(reading);
  board.holiday_file = read_holiday_file(files);
  board.calendar = holiday_calendar(board.holiday_file, zone);
  board.files_ = &files;
  const ScreenConfig& config = board.config();
  DirectoryNames directories(files);
  // What each screen is judged against: the file the run copies it into.
  const FileFacts display = file_facts_of(files, display_path(config));
  board.display_facts_ = display;
  // A list may name one screen many times over; each is looked at once.
  board.screens_.reserve(config.random_files.size() + 40);
  auto check = [&](const std::string& name) -> const ScreenCheck* {
    auto at = board.screens_.find(name);
    if (at != board.screens_.end()) return &at->second;
    ScreenCheck screen{name, screen_path(config, name), error::file_not_found};
    // A name that leaves the screen directory is judged even where nothing is there.
    if (directories.surely_missing(screen.path) && !leaves_screen_directory(config, name)) {
      screen.kind = EntryKind::missing;
      screen.nothing_there = true;
      screen.command_length = copy_command(config, name).size();
    } else {
      screen = check_screen(files, config, name, display);
    }
    screen.climbs_out = climbs_out(config, name);
    return &board.screens_.emplace(name, std::move(screen)).first->second;
  };
  board.entries.reserve(config.random_files.size());
  for (const std::string& entry : config.random_files) board.entries.push_back(check(entry));
  read_holiday_screens(board, check);
  DayPlan ordinary = ordinary_plan(config);
  if (!ordinary.drawn) board.ordinary = check(ordinary.screen_name);
  board.fallback = check(recovery_screen_name);
  board.own_directories = own_directories(files, config);
  if (reach == BoardReach::all) read_surroundings(files, commands, board, directories);
  // Once every screen is known, so that each has its forms looked at.
  board.sets = read_screen_sets(files, board, also);
  if (reach == BoardReach::all) board.variants = read_board_variants(files, config, also);
  return board;
}

}  // namespace daygem
