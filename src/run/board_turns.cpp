#include "run/board_turns.h"

namespace daygem {

namespace {

std::string seconds_text(int seconds) { return std::to_string(seconds) + (seconds == 1 ? " SECOND" : " SECONDS"); }

}  // namespace

BoardTurns::BoardTurns(FileSystem& files, Console& console, int wait_seconds)
    : files_(files), console_(console), wait_seconds_(wait_seconds), config_(files), directory_(files) {}

template <typename Take>
bool BoardTurns::take_turn(Take take, const std::string& waiting, const std::string& given_up) {
  // Any other fault leaves nothing to wait for: the run goes on unheld,
  // and the file's own reader or writer says what it means.
  if (take(0) != FileFault::lock_violation) return true;
  if (wait_seconds_ > 0) {
    // Two items, so that a long name moves the second to a line of its own.
    console_.print_text(waiting);
    console_.print_line("  WAITING UP TO " + seconds_text(wait_seconds_));
    console_.flush();
    if (take(wait_seconds_) != FileFault::lock_violation) return true;
  }
  console_.print_text(given_up);
  console_.print_line("  GIVING UP, NOTHING CHANGED");
  return false;
}

bool BoardTurns::take_config(std::string_view config_name) {
  const std::string name(config_name);
  return take_turn([&](int wait) { return config_.lock(name, wait); }, name + " IS IN USE BY ANOTHER RUN.",
                   name + " IS STILL IN USE.");
}

bool BoardTurns::take_display_directory(std::string_view display_path) {
  const FileFacts display = files_.file_facts(display_path);
  if (display.fault != FileFault::none) return true;
  const std::string name(display_path);
  return take_turn([&](int wait) { return directory_.lock_directory(display, wait); },
                   "ANOTHER RUN IS WRITING BESIDE " + name + ".", "OTHER RUN STILL WRITING BESIDE " + name + ".");
}

}  // namespace daygem
