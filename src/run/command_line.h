// What daygem's arguments ask for: the run (with no argument, or with
// another configuration file or wait), its usage or its version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screen_config.h"
#include "platform/platform.h"
#include "run/board_turns.h"

namespace daygem {

/// The longest wait --wait takes: a day, when the next night's run comes.
inline constexpr int longest_wait_seconds = 86400;

struct RunArguments {
  enum class Action { run, help, version, usage_error };
  Action action = Action::run;
  std::string config_name = config_file_name;
  int wait_seconds = default_wait_seconds;
  std::vector<std::string> also;  // extensions of the display file's siblings, upper case
  std::string error;              // why the arguments are not understood
};

RunArguments parse_run_arguments(const std::vector<std::string>& args);

/// What daygem writes to standard error for arguments it refuses: why, then its usage.
std::string usage_error_text(std::string_view why);

/// Runs what the arguments ask for; returns the exit status: 0, or 2 for
/// arguments it doesn't understand (the board then stays untouched).
int run_command_line(Platform& platform, const std::vector<std::string>& args);

}  // namespace daygem
