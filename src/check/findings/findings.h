// What a check found, and how it reads on an 80-column console.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"

namespace daygem {

enum class Severity { ok, note, warning, problem };

/// One cause, and the names it touches, each on a line of its own under it.
struct Finding {
  Finding(Severity severity, std::string text) : severity(severity), text(std::move(text)) {}

  Severity severity;
  std::string text;
  std::vector<std::string> details;
  std::size_t more_details = 0;  // left out, so a list of a million names stays readable
};

/// The most details a finding shows.
inline constexpr std::size_t max_details = 12;

void add_detail(Finding& finding, std::string detail);

using Findings = std::vector<Finding>;

int count(const Findings& findings, Severity severity);

/// The widest line the check prints, so a line never wraps on an 80-column screen.
inline constexpr std::size_t report_width = 79;

/// A name as a report shows it: control bytes as ^J and the like, blanks at
/// either end kept visible inside quotes, "(empty)" for the empty text. The
/// result never breaks across lines.
std::string shown(std::string_view name);

/// `a`, a blank and `b`, never broken apart by a wrap.
std::string kept_together(std::string_view a, std::string_view b);

/// `text` never broken at its blanks by a wrap: a command to paste, say.
std::string unbroken(std::string_view text);

/// `text` as it goes to the console: the blanks inside names made plain again.
std::string printable(std::string_view text);

/// `text` in lines of at most `width`, broken at blanks; a word longer than a
/// line stands whole on a line of its own.
std::vector<std::string> wrap(std::string_view text, std::size_t width);

/// Colours for the parts of a report, as PC palette numbers, always on the
/// terminal's own background. The words themselves keep the terminal's own
/// colour, and the labels are of the normal intensity, which reads on a light
/// background as on a dark one.
namespace colour {
inline constexpr int text = Console::own_colour;
inline constexpr int heading = Console::own_colour;
inline constexpr int ok = 2;
inline constexpr int note = 3;
inline constexpr int warning = 6;
inline constexpr int problem = 4;
}  // namespace colour

/// `text` wrapped, each line after the first indented by `indent` blanks.
void print_wrapped(Console& console, std::string_view text, std::size_t indent = 0, int colour = colour::text);
void print_heading(Console& console, std::string_view text);
/// The severity as a coloured tag in a column of its own, the text beside it.
void print_finding(Console& console, const Finding& finding);
/// "Ready: no problems, 1 warning." or "Not ready: 2 problems."
void print_verdict(Console& console, const Findings& findings);

}  // namespace daygem
