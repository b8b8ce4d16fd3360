/*
 * Reads the argument list into a RunArguments and acts on it: help and version go to standard
 * output, a refusal goes to standard error with the usage after it, and a run is handed to
 * run_daygem. Parsing is given no platform and stops at the first argument it can't take, so a
 * refusal here comes before any run starts. Whether an --also extension is the display file's own
 * depends on the configuration, so run_daygem judges that later and words its refusal with the
 * same usage_error_text.
 */
#include "run/command_line.h"

#include <optional>

#include "core/version.h"
#include "run/daygem_run.h"
#include "screens/sibling_screens.h"

namespace daygem {

namespace {

namespace status {
// A run's status comes from run_daygem, which returns the same 0 and 2 as literals, so the two
// places have to agree.
inline constexpr int done = 0;
inline constexpr int usage = 2;
}  // namespace status

// The 600 below is plain text that doesn't follow default_wait_seconds; change them together.
constexpr const char* usage_lines[] = {
    "usage: daygem [--config FILE] [--wait SECONDS] [--also EXT]... | --help | --version",
    "",
    "Run it in the board's directory. It reads DAYGEM.CFG there, installs today's",
    "screen over the board's display file and puts its credit on the first line.",
    "",
    "  (no option)     the run",
    "  --config FILE   read FILE in place of DAYGEM.CFG; the directories in it stay",
    "                  relative to the current directory",
    "  --wait SECONDS  while another run has the board, wait up to SECONDS for it",
    "                  (600 unless given; 0: not at all), then leave the board as",
    "                  it is",
    "  --also EXT      the display file's form with the extension EXT (WELCOME1.ASC",
    "                  beside WELCOME1.BBS) takes today's screen's (XMAS.ASC), or",
    "                  else DAYGEM.EXT's, copied as it is; may be given again",
    "  -h, --help, /?  this text",
    "  --version       the program's name and version",
};

// The run's own line end, on every stream it writes.
std::string as_lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string usage_text() {
  std::string text;
  for (const char* line : usage_lines) text += as_lines({line});
  return text;
}

}  // namespace

std::string usage_error_text(std::string_view why) { return as_lines({"daygem: " + std::string(why)}) + usage_text(); }

namespace {

/// Whole seconds, digits only: "10", never "1e3" or "-1".
std::optional<int> wait_seconds_of(const std::string& text) {
  // Six digits at most keep the sum within an int (999999 at the highest) before the limit is
  // checked. Leading zeros count towards the six: "007" gives 7, but "0000007" is refused.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int seconds = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    seconds = seconds * 10 + (digit - '0');
  }
  if (seconds > longest_wait_seconds) return std::nullopt;
  return seconds;
}

}  // namespace

RunArguments parse_run_arguments(const std::vector<std::string>& args) {
  RunArguments parsed;
  auto fail = [&](std::string why) {
    parsed.action = RunArguments::Action::usage_error;
    parsed.error = std::move(why);
    return parsed;
  };
  if (args.empty()) return parsed;
  const std::string& first = args[0];
  // These stand alone and are known only in first place; after another option, --help is an
  // unexpected argument.
  if (first == "--help" || first == "-h" || first == "/?" || first == "--version") {
    parsed.action = first == "--version" ? RunArguments::Action::version : RunArguments::Action::help;
    if (args.size() > 1) return fail("unexpected argument after " + first + ": " + args[1]);
    return parsed;
  }
  bool config_given = false;
  bool wait_given = false;
  std::string before;  // the option read last, with its value
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& option = args[i];
    // An empty value counts as a missing one.
    const bool has_value = i + 1 < args.size() && !args[i + 1].empty();
    // A second --config or --wait fails its test here and falls through to the last branch, while
    // --also may come again.
    if (option == "--config" && !config_given) {
      if (!has_value) return fail("--config needs the name of a file");
      parsed.config_name = args[i + 1];
      config_given = true;
    } else if (option == "--wait" && !wait_given) {
      std::optional<int> seconds = has_value ? wait_seconds_of(args[i + 1]) : std::nullopt;
      if (!seconds) return fail("--wait needs a number of seconds from 0 to " + std::to_string(longest_wait_seconds));
      parsed.wait_seconds = *seconds;
      wait_given = true;
    } else if (option == "--also") {
      std::string refused = add_sibling_extension(parsed.also, has_value ? args[i + 1] : "");
      if (!refused.empty()) return fail(refused);
    } else {
      return fail(before.empty() ? "unknown argument " + option
                                 : "unexpected argument after " + before + ": " + option);
    }
    // Reading args[i + 1] unchecked relies on every branch having refused a missing value; for
    // --also, that is add_sibling_extension refusing the empty string.
    before = option + " " + args[i + 1];
  }
  return parsed;
}

int run_command_line(Platform& platform, const std::vector<std::string>& args) {
  RunArguments parsed = parse_run_arguments(args);
  switch (parsed.action) {
    case RunArguments::Action::help: platform.console.write_stdout(usage_text()); return status::done;
    case RunArguments::Action::version:
      platform.console.write_stdout(as_lines({"daygem " + std::string(program_version)}));
      return status::done;
    case RunArguments::Action::usage_error:
      platform.console.write_stderr(usage_error_text(parsed.error));
      return status::usage;
    case RunArguments::Action::run: break;
  }
  return run_daygem(platform, parsed.config_name, parsed.wait_seconds, parsed.also);
}

}  // namespace daygem
