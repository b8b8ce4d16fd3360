#include "run/board_turns.h"

namespace daygem {

namespace {

using std::chrono::milliseconds;

/// Whole seconds, rounded up: a wait that is left is never said as none.
std::string seconds_text(milliseconds wait) {
  const long long seconds = (wait.count() + 999) / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " SECOND" : " SECONDS");
}

// A run that can't tell its display file apart from another name for it
// takes only the directory's turn: no more than it ever had.
constexpr int identity_tries = 8;

}  // namespace

BoardTurns::BoardTurns(FileSystem& files, Console& console, int wait_seconds)
    : files_(files),
      console_(console),
      wait_left_(milliseconds(static_cast<long long>(wait_seconds) * 1000)),
      config_(files),
      directory_(files),
      display_(files) {}

bool BoardTurns::take_turn(FileLock& lock, TurnOn on, const FileFacts& target, const std::string& waiting,
                           const std::string& given_up) {
  std::optional<ForeignLock> foreign;
  milliseconds no_wait{0};
  FileFault fault = lock.take(on, target, no_wait, foreign);
  if (fault == FileFault::lock_violation && wait_left_.count() > 0) {
    // Two items, so that a long name moves the second to a line of its own.
    console_.print_text(waiting);
    console_.print_line("  WAITING UP TO " + seconds_text(wait_left_));
    console_.flush();
    fault = lock.take(on, target, wait_left_, foreign);
  }
  if (foreign) {
    // Root made its own in its place; any other run can't, and goes on as
    // a run that can't make a lock file there at all.
    console_.print_text("LOCK " + foreign->path + " IS " + files_.user_name(foreign->owner) + "'S, NOT THIS BOARD'S.");
    console_.print_line(fault == FileFault::none ? "  MADE AFRESH" : "  GOING ON WITHOUT IT");
  }
  // Any other fault leaves nothing to wait for: the run goes on unheld,
  // and the file's own reader or writer says what it means.
  if (fault != FileFault::lock_violation) return true;
  console_.print_text(given_up);
  console_.print_line("  GIVING UP, NOTHING CHANGED");
  return false;
}

bool BoardTurns::take_config(std::string_view config_name) {
  const std::string name(config_name);
  const FileFacts config = files_.file_facts(name);
  if (config.fault != FileFault::none || config.kind != EntryKind::regular) return true;
  return take_turn(config_, TurnOn::file, config, name + " IS IN USE BY ANOTHER RUN.", name + " IS STILL IN USE.");
}

bool BoardTurns::take_display_directory(std::string_view display_path) {
  const FileFacts display = files_.file_facts(display_path);
  if (display.fault != FileFault::none) return true;
  const std::string name(display_path);
  return take_turn(directory_, TurnOn::directory, display, "ANOTHER RUN IS WRITING BESIDE " + name + ".",
                   "OTHER RUN STILL WRITING BESIDE " + name + ".");
}

std::optional<FileFacts> BoardTurns::take_display_file(std::string_view display_path) {
  const std::string name(display_path);
  FileFacts display = files_.file_facts(name);
  for (int tries = 0; tries < identity_tries; ++tries) {
    // A file yet to be made has no other name: the directory's turn covers it.
    if (display.fault != FileFault::none || display.kind != EntryKind::regular || display.identity.empty()) break;
    if (display_.held() && display_identity_ == display.identity) return display;
    display_.release();
    if (!take_turn(display_, TurnOn::identity, display, "ANOTHER RUN IS WRITING " + name + ".",
                   "OTHER RUN STILL WRITING " + name + "."))
      return std::nullopt;
    if (!display_.held()) return display;
    display_identity_ = display.identity;
    // The run that held it may have put a new file in its place.
    display = files_.file_facts(name);
  }
  display_.release();
  return display;
}

}  // namespace daygem
