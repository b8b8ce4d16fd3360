/*
 * Holds what the reports share: collecting details, judging how soon a finding matters, and laying
 * out text for the console. Names pass through shown, kept_together or unbroken, which put
 * name_blank where a line must not break; wrap then splits at ordinary blanks alone, and printable
 * turns the marks back into blanks. That order matters: calling printable before wrap would let
 * names be split.
 */
#include "check/findings/findings.h"

#include <algorithm>

#include "text/ascii.h"

namespace daygem {

namespace {

// Stands for a blank inside a name: printed as one, never broken at.
constexpr char name_blank = '\x1f';

// The longest tags have 7 letters, which leaves two blanks before the text. A tag longer than this
// would make the unsigned subtraction in print_finding wrap around.
constexpr std::size_t tag_width = 9;

std::string_view tag(Severity severity) {
  switch (severity) {
    case Severity::ok: return "ok";
    case Severity::note: return "note";
    case Severity::warning: return "warning";
    case Severity::problem: return "PROBLEM";
  }
  return "";
}

int tag_colour(Severity severity) {
  switch (severity) {
    case Severity::ok: return colour::ok;
    case Severity::note: return colour::note;
    case Severity::warning: return colour::warning;
    case Severity::problem: return colour::problem;
  }
  return colour::text;
}

std::string plural(int n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

void add_detail(Finding& finding, std::string detail) {
  if (finding.details.size() < max_details)
    finding.details.push_back(std::move(detail));
  else
    ++finding.more_details;
}

// Asked only for warnings, by touches_this_week. A kind added to the enumeration counts as
// every_night until it is listed here; one listed as dated also needs its finding's days filled,
// or it never touches the week.
Reach reach_of(FindingKind kind) {
  switch (kind) {
    // A holiday's screen or date matters on the holiday's days alone.
    case FindingKind::holiday_screens_faulty:
    case FindingKind::holiday_days_faulty:
    case FindingKind::holiday_passed_over:
    case FindingKind::holidays_meet:
    case FindingKind::table_dates_missed:
    case FindingKind::table_dates_kept: return Reach::dated;
    // Lines the run reads and drops, or years gone by.
    case FindingKind::holiday_gone_by:
    case FindingKind::holiday_off_with_table:
    case FindingKind::holiday_off_not_in_table:
    case FindingKind::holiday_off_beside_date: return Reach::no_night;
    // Whatever is read, tried or installed every night, and whatever is not
    // told by its kind: a log had better say too much than miss a night.
    default: return Reach::every_night;
  }
}

bool touches_this_week(const Finding& finding, std::chrono::year_month_day today) {
  if (finding.severity == Severity::problem) return true;
  if (finding.severity != Severity::warning) return false;
  switch (reach_of(finding.kind)) {
    case Reach::every_night: return true;
    case Reach::no_night: return false;
    case Reach::dated: break;
  }
  const std::chrono::sys_days from{today};
  const std::chrono::sys_days until = from + std::chrono::days{quiet_nights};
  // Both ends count, so the window spans quiet_nights + 1 days. If quiet_nights were 7, a finding
  // dated 8 March would still touch the week of 1 March, and one dated 9 March would not.
  return std::any_of(finding.days.begin(), finding.days.end(),
                     [&](std::chrono::sys_days day) { return day >= from && day <= until; });
}

int count(const Findings& findings, Severity severity) {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

std::string shown(std::string_view name) {
  if (name.empty()) return "(empty)";
  std::string text;
  // Quotes make a blank at either end visible. A control byte brings them as well, to set the
  // caret notation apart from plain text.
  bool quote = name.front() == ' ' || name.back() == ' ';
  for (unsigned char c : name) {
    if (is_control(c)) {
      quote = true;
      text += caret_text(c);
    } else {
      text += c == ' ' ? name_blank : static_cast<char>(c);
    }
  }
  return quote ? "\"" + text + "\"" : text;
}

std::string kept_together(std::string_view a, std::string_view b) {
  return std::string(a) + name_blank + std::string(b);
}

std::string unbroken(std::string_view text) {
  std::string kept(text);
  std::replace(kept.begin(), kept.end(), ' ', name_blank);
  return kept;
}

std::string printable(std::string_view text) {
  std::string line(text);
  std::replace(line.begin(), line.end(), name_blank, ' ');
  return line;
}

std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  // A width of 0 is raised to 1. Widths are counted in bytes, and a name_blank counts like a
  // letter.
  width = std::max<std::size_t>(width, 1);
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    lines.push_back(line);
    line.clear();
  };
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t blank = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, blank - at);
    at = blank + 1;
    if (word.empty()) continue;
    // The 1 is the blank that would join the word to the line. At width 10, "copy of night run"
    // gives "copy of" and "night run": adding "night" to the first line would take 7 + 1 + 5 = 13.
    if (!line.empty() && line.size() + 1 + word.size() > width) flush();
    if (!line.empty()) line += ' ';
    line += word;
    // A name cut in two can't be found or pasted: one longer than a line
    // stands whole on a line of its own.
    if (line.size() > width) flush();
  }
  // Empty text still gives one empty line, so callers get at least one line to print.
  if (!line.empty() || lines.empty()) flush();
  return lines;
}

void print_wrapped(Console& console, std::string_view text, std::size_t indent, int colour) {
  console.set_colour(colour, Console::own_colour);
  bool first = true;
  // The first line is printed without an indent, as the caller has already moved the cursor there.
  // The indent must stay below report_width, or the unsigned subtraction wraps around.
  for (const std::string& line : wrap(text, report_width - indent)) {
    if (!first) console.print_text(std::string(indent, ' '));
    console.print_line(printable(line));
    first = false;
  }
}

void print_heading(Console& console, std::string_view text) { print_wrapped(console, text, 0, colour::heading); }

void print_finding(Console& console, const Finding& finding) {
  std::string_view name = tag(finding.severity);
  console.set_colour(tag_colour(finding.severity), Console::own_colour);
  console.print_text(std::string(name) + std::string(tag_width - name.size(), ' '));
  console.set_colour(colour::text, Console::own_colour);
  bool first = true;
  for (const std::string& line : wrap(finding.text, report_width - tag_width)) {
    if (!first) console.print_text(std::string(tag_width, ' '));
    console.print_line(printable(line));
    first = false;
  }
  constexpr std::size_t detail_indent = tag_width + 2;
  auto print_detail = [&](std::string_view detail) {
    console.print_text(std::string(detail_indent, ' '));
    print_wrapped(console, detail, detail_indent);
  };
  for (const std::string& detail : finding.details) print_detail(detail);
  if (finding.more_details) print_detail("and " + std::to_string(finding.more_details) + " more");
}

void print_verdict(Console& console, const Findings& findings) {
  int problems = count(findings, Severity::problem);
  int warnings = count(findings, Severity::warning);
  // Warnings never change the verdict: two problems and one warning give "Not ready: 2 problems, 1
  // warning.", and the warning alone gives "Ready: no problems, 1 warning."
  std::string text = problems ? "Not ready: " + plural(problems, "problem") : "Ready: no problems";
  if (warnings) text += ", " + plural(warnings, "warning");
  print_wrapped(console, text + ".", 0, problems ? colour::problem : colour::ok);
}

}  // namespace daygem
