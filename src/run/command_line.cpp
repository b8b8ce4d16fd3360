#include "run/command_line.h"

#include "core/version.h"
#include "run/daygem_run.h"

namespace daygem {

namespace {

namespace status {
inline constexpr int done = 0;
inline constexpr int usage = 2;
}  // namespace status

constexpr const char* usage_lines[] = {
    "usage: daygem [--config FILE | --help | --version]",
    "",
    "Run it in the board's directory. It reads DAYGEM.CFG there, installs today's",
    "screen over the board's display file and puts its credit on the first line.",
    "",
    "  (no option)     the run",
    "  --config FILE   read FILE in place of DAYGEM.CFG; the directories in it stay",
    "                  relative to the current directory",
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

RunArguments parse_run_arguments(const std::vector<std::string>& args) {
  RunArguments parsed;
  auto fail = [&](std::string why) {
    parsed.action = RunArguments::Action::usage_error;
    parsed.error = std::move(why);
    return parsed;
  };
  if (args.empty()) return parsed;
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "/?") {
    parsed.action = RunArguments::Action::help;
  } else if (first == "--version") {
    parsed.action = RunArguments::Action::version;
  } else if (first == "--config") {
    if (args.size() < 2 || args[1].empty()) return fail("--config needs the name of a file");
    parsed.config_name = args[1];
    if (args.size() > 2) return fail("unexpected argument after --config " + args[1] + ": " + args[2]);
    return parsed;
  } else {
    return fail("unknown argument " + first);
  }
  if (args.size() > 1) return fail("unexpected argument after " + first + ": " + args[1]);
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
      platform.console.write_stderr(as_lines({"daygem: " + parsed.error}) + usage_text());
      return status::usage;
    case RunArguments::Action::run: break;
  }
  return run_daygem(platform, parsed.config_name);
}

}  // namespace daygem
