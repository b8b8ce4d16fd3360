/*
 * Builds the report on first lines that the stamp will cut and on copy commands too long for the
 * interpreter. Both functions walk the screens with board.visit, gather counts and words in locals
 * captured by reference, and append to findings after the walk, once the totals are known. They
 * read the board and change nothing but findings, so neither depends on the other having run.
 */
#include "check/findings/copy_findings.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "check/findings/screen_findings.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "core/errors.h"
#include "credits/credit_line.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

/// `text` in quotes, cut to a readable length.
std::string quoted(std::string_view text) {
  // The cut falls on raw bytes, before shown() spells out control bytes, so the result can be
  // longer than 40 characters. shown() may have added quotes already, hence the test before adding
  // a pair. A text of 57 bytes yields its first 40, then "... (57 bytes)".
  constexpr std::size_t longest = 40;
  std::string cut = shown(text.substr(0, longest));
  if (!cut.starts_with('"')) cut = '"' + cut + '"';
  if (text.size() > longest) cut += "... (" + std::to_string(text.size()) + " bytes)";
  return cut;
}

}  // namespace

void report_first_lines(const Board& board, Findings& findings) {
  Finding lines{Severity::warning, FindingKind::first_lines_long, "", {}, ""};
  std::unordered_set<std::string> seen;
  std::size_t screens = 0;
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    // Nothing of a file outside the board goes into the report.
    if (!screen.there() || screen.first_line_replaced.empty() || board.outside(screen)) return;
    // A file that fills several roles is told once, by its identity, or by its path where it has
    // no identity.
    if (!seen.insert(screen.identity.empty() ? screen.path : screen.identity).second) return;
    // Counted apart from the details, because add_detail stops storing them at max_details while
    // the sentence gives the full number.
    ++screens;
    add_detail(lines, shown(screen.path) + ": keeps " + quoted(screen.first_line_kept) + ", loses " +
                          quoted(screen.first_line_replaced));
  });
  if (screens == 0) return;
  lines.figures = figures_of(screens);
  lines.text = (screens == 1 ? std::string("1 screen holds") : std::to_string(screens) + " screens hold") +
               " more on line 1 than the stamp keeps: it keeps the first " + std::to_string(credit_keep) +
               " characters and puts its credit in place of the rest, on the board's copy (the screen itself "
               "stays as it is):";
  findings.push_back(std::move(lines));
}

void report_commands(const Board& board, const DayScreens& ordinary, Findings& findings) {
  // Read without a test, so board.fallback must be set before this call.
  const ScreenCheck& fallback = *board.fallback;
  std::string longest_name;
  std::size_t longest = 0;
  std::string too_long;
  std::size_t over = 0;
  std::string first_too_long;
  std::vector<long long> lengths = {0};  // how many, then each one's
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    if (role.role == ScreenRole::fallback) return;  // told on its own, below
    if (screen.command_length > longest) {
      longest = screen.command_length;
      longest_name = screen.name;
    }
    if (screen.fits()) return;
    ++over;
    if (first_too_long.empty()) first_too_long = screen.name;
    ++lengths.front();
    // Two commands of 130 and 141 characters leave lengths as {2, 130, 141}.
    lengths.push_back(static_cast<long long>(screen.command_length));
    too_long += " " + kept_together(shown(screen.name), "(" + std::to_string(screen.command_length) + ")");
  });
  const ConfigReading& reading = board.reading;
  std::string limit = "the " + std::to_string(max_command_length) + " characters the command interpreter takes";
  std::string makers = line_list({reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::source_dir),
                                  reading.line_of(ConfigField::target_dir)});
  // Swaps the list's first letter for a capital L so that it can open a sentence. substr(1) throws
  // on an empty string, so line_list has to return at least one character here.
  makers = " L" + makers.substr(1) + " make them long.";
  if (over == 0 && fallback.fits()) {
    findings.push_back({Severity::ok, FindingKind::copy_commands_fit, longest_name, figures_of(longest),
                        "every copy command fits in " + limit + " (the longest, for " + shown(longest_name) + ", has " +
                            std::to_string(longest) + ")."});
    return;
  }
  // With the fallback's command too long as well, these screens have nothing to turn to, and the
  // warning becomes a problem. The fallback then gets its own finding too.
  if (over > 0)
    findings.push_back({fallback.fits() ? Severity::warning : Severity::problem, FindingKind::copy_commands_too_long,
                        first_too_long, lengths,
                        counted(over, "copy command is", "copy commands are") + " longer than " + limit + ": " +
                            (over == 1 ? "for this screen " : "for these screens ") + fallback_words(fallback) + ":" +
                            too_long + "." + makers});
  if (!fallback.fits())
    findings.push_back({fallback_needed(board, ordinary) ? Severity::problem : Severity::warning,
                        FindingKind::default_command_too_long, fallback.name, figures_of(fallback.command_length),
                        std::string("the copy command for ") + default_screen_name + " has " +
                            std::to_string(fallback.command_length) + " characters, more than " + limit +
                            ": where the run falls back on it, it ends with a fatal report (" +
                            error_words(error::illegal_function_call) + ")."});
}

}  // namespace daygem
