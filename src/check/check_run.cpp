#include "check/check_run.h"

#include "check/board_check.h"
#include "check/config_check.h"
#include "check/day_choice.h"
#include "check/findings.h"
#include "check/plan_page_writer.h"
#include "check/screen_show.h"
#include "check/year_plan.h"
#include "console/console.h"
#include "core/version.h"

namespace daygem {

namespace {

constexpr const char* usage_lines[] = {
    "usage: daygem-check [--config FILE] [--plan YEAR [--html DIR]]",
    "       daygem-check [--config FILE] --date MM-DD | --show MM-DD",
    "       daygem-check --help | --version",
    "",
    "Run it in the board's directory. It reads DAYGEM.CFG as daygem does and",
    "tells what the night's run would meet there; it changes nothing on the board.",
    "",
    "  (no option)     check the configuration, every screen and the display file",
    "  --config FILE   check FILE in place of DAYGEM.CFG, as daygem --config reads it",
    "  --plan YEAR     the screen of each holiday in YEAR, and of the other days",
    "  --html DIR      with --plan: a page of the year in DIR/index.html, each",
    "                  screen pictured as the run installs it",
    "  --date MM-DD    the screen the run chooses on that day",
    "  --show MM-DD    each screen the run may install that day, as callers see it;",
    "                  redirected, the bytes the display file would hold",
    "  -h, --help, /?  this text",
    "  --version       the program's name and version",
    "",
    "Exit status: 0 the board is ready, 1 the check found a problem, 2 a usage error.",
};

bool digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool valid_month_day(std::string_view text) {
  if (text.size() != 5 || text[2] != '-' || !digits(text.substr(0, 2)) || !digits(text.substr(3)))
    return false;
  int month = std::stoi(std::string(text.substr(0, 2)));
  int day = std::stoi(std::string(text.substr(3)));
  return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(2000, month);
}

/// The year of the clock's date, as the night's run takes it.
int this_year(Clock& clock) {
  std::string date = clock.date_text();
  return date.size() == 10 && digits(date.substr(6)) ? std::stoi(date.substr(6)) : 2000;
}

void print_usage(Console& console) {
  console.set_colour(colour::text, 0);
  for (const char* line : usage_lines) console.print_line(line);
}

void print_findings(Console& console, const Findings& findings) {
  for (const Finding& finding : findings) print_finding(console, finding);
}

/// A configuration the run cannot read ends the run before any screen.
int report_unreadable(Console& console, const ConfigReading& reading) {
  Findings findings;
  check_config(reading, findings);
  print_heading(console, "DayGem board check");
  console.print_line("");
  print_findings(console, findings);
  console.print_line("");
  console.print_line("The run installs nothing. It prints:");
  console.print_text("  ");
  print_wrapped(console, shown("TRY CREATING A .CFG FILE.  THANKS. ERROR # " + std::to_string(reading.error)),
                2);
  console.print_line("");
  print_verdict(console, findings);
  return check_status::problem;
}

int check(Console& console, Platform& platform, const ConfigReading& reading) {
  Findings findings;
  check_config(reading, findings);
  BoardCheck board = check_board(platform.files, reading.config, reading.name);
  board.interpreter = platform.interpreter.program();
  report_board(board, reading, findings);
  print_heading(console, "DayGem board check");
  console.print_line("");
  print_findings(console, findings);
  console.print_line("");
  print_verdict(console, findings);
  return count(findings, Severity::problem) ? check_status::problem : check_status::ready;
}

int run(Console& console, Platform& platform, const CheckOptions& options) {
  if (options.mode == CheckOptions::Mode::help) {
    print_usage(console);
    return check_status::ready;
  }
  if (options.mode == CheckOptions::Mode::version) {
    console.print_line("daygem-check " + std::string(program_version));
    return check_status::ready;
  }
  if (!options.error.empty()) {
    print_wrapped(console, "daygem-check: " + options.error, 0, colour::problem);
    print_usage(console);
    return check_status::usage;
  }
  if (!options.html_dir.empty() && !pages_in_this_build()) {
    print_wrapped(console, "daygem-check: --html is not in this build (it has no libansilove)", 0, colour::problem);
    return check_status::usage;
  }
  ConfigReading reading = read_config_for_check(platform.files, options.config_name);
  if (reading.error != 0) return report_unreadable(console, reading);
  bool ready = true;
  switch (options.mode) {
    case CheckOptions::Mode::plan:
      if (!options.html_dir.empty())
        return write_plan_page(console, platform.files, reading, options.year, options.html_dir);
      ready = print_plan(console, platform.files, reading, options.year);
      break;
    case CheckOptions::Mode::show:
      ready = print_show(console, platform.files, reading, this_year(platform.clock), options.month_day);
      break;
    case CheckOptions::Mode::day:
      ready = print_day(console, platform.files, reading, options.month_day);
      break;
    default: return check(console, platform, reading);
  }
  return ready ? check_status::ready : check_status::problem;
}

}  // namespace

CheckOptions parse_options(const std::vector<std::string>& args) {
  CheckOptions options;
  auto fail = [&](std::string why) {
    options.error = std::move(why);
    return options;
  };
  bool config_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h" || arg == "/?" || arg == "--version") {
      options.mode = arg == "--version" ? CheckOptions::Mode::version : CheckOptions::Mode::help;
      return options;
    }
    if (arg == "--html") {
      if (i + 1 == args.size()) return fail(arg + " needs a value");
      if (!options.html_dir.empty()) return fail("give --html only once");
      options.html_dir = args[++i];
      if (options.html_dir.empty()) return fail("--html needs a directory");
      continue;
    }
    if (arg != "--plan" && arg != "--date" && arg != "--show" && arg != "--config")
      return fail("unknown argument " + shown(arg));
    if (i + 1 == args.size()) return fail(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--config") {
      if (config_given) return fail("give --config only once");
      if (value.empty()) return fail("--config needs the name of a file");
      config_given = true;
      options.config_name = value;
      continue;
    }
    if (options.mode != CheckOptions::Mode::check) return fail("give only one of --plan, --date and --show");
    if (arg == "--plan") {
      if (value.size() != 4 || !digits(value) || value == "0000")
        return fail("--plan takes a year of four digits, such as 1993, not " + shown(value));
      options.mode = CheckOptions::Mode::plan;
      options.year = std::stoi(value);
    } else {
      if (!valid_month_day(value))
        return fail(arg + " takes a month and day as MM-DD, such as 12-25, not " + shown(value));
      options.mode = arg == "--date" ? CheckOptions::Mode::day : CheckOptions::Mode::show;
      options.month_day = value;
    }
  }
  if (!options.html_dir.empty() && options.mode != CheckOptions::Mode::plan)
    return fail("--html goes with --plan YEAR");
  return options;
}

int run_check(Platform& platform, const std::vector<std::string>& args) {
  // A report or a year's plan runs longer than the screen: it flows into
  // the terminal's history instead of scrolling inside the window.
  Console console(platform.console, Console::Flow::stream);
  int status = run(console, platform, parse_options(args));
  console.finish();
  return status;
}

}  // namespace daygem
