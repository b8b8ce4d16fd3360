/*
 * Reports whether the night's copy can reach the display file, what else that file turns out to
 * be, which names differ only in case, and whether the command interpreter works. The checks were
 * made beforehand: these functions only read their results from the board and word them as
 * findings. For the display file, control runs from left-over journals to links, then to the kind
 * of entry, and last to the errors met on opening it; an earlier obstacle that ends the run keeps
 * the later ones from being reported.
 */
#include "check/findings/display_findings.h"

#include <algorithm>

#include "calendar/holiday_file.h"
#include "check/findings/screen_findings.h"
#include "check/findings/words.h"
#include "core/errors.h"
#include "text/ascii.h"

namespace daygem {

namespace {

// The order is fixed: the file's line first, then the directory's. The printed line list and the
// findings' figures both come from here, so the numbers in the text and in the figures agree.
std::vector<int> display_line_numbers(const ConfigReading& reading) {
  return {reading.line_of(ConfigField::target_file), reading.line_of(ConfigField::target_dir)};
}

std::string display_lines(const ConfigReading& reading) { return line_list(display_line_numbers(reading)); }

/// A display file that is a symbolic link: where it leads, or why the run
/// can't write through it. True when that ends every night.
bool report_link(const DisplayCheck& display, const ConfigReading& reading, Findings& findings) {
  // The sentence parts are built before the switch because several cases share them. The case of a
  // planted link doesn't use them: it names two owners and meets a different error.
  const FileFacts& facts = display.facts;
  std::string lines = display_lines(reading);
  std::vector<long long> at = figures_of(display_line_numbers(reading));
  std::string link = lines + ": the display file " + shown(display.path) + " is a symbolic link to " +
                     shown(facts.link_target);
  // As the run meets it: the copy fails, then the stamp, for today's screen and for DAYGEM.BBS.
  std::string fails = ": the copy can't write through it, the stamp meets " + error_words(error::file_not_found) +
                      ", and so does its fall-back: the run ends with a fatal report.";
  // Returning true makes report_display stop, so the same broken link isn't reported a second time
  // as a file that can't be opened. Returning false lets the checks of the file itself follow.
  switch (display.link) {
    case DisplayLink::none: return false;
    case DisplayLink::endless:
      findings.push_back({Severity::problem, FindingKind::display_link_endless, display.path, at,
                          link +
                              ", and the chain of links never ends in a file (it leads back to "
                              "itself)" +
                              fails});
      return true;
    case DisplayLink::missing_directory:
      findings.push_back({Severity::problem, FindingKind::display_link_nowhere, display.path, at,
                          link + ", in a directory that is not there" + fails});
      return true;
    case DisplayLink::planted: {
      // Dereferenced without a test: whoever sets DisplayLink::planted must fill refused_link too.
      const FileFacts::RefusedLink& planted = *facts.refused_link;
      findings.push_back({Severity::problem, FindingKind::display_link_planted, display.path, at,
                          lines + ": the display file " + shown(display.path) + " leads through the symbolic link " +
                              shown(planted.link) + ", owned by user " + shown(display.link_owner) + ", to " +
                              shown(planted.target) + ", owned by user " + shown(display.target_owner) +
                              ": the run never follows a link another user could have planted. Its copy is "
                              "refused, the stamp meets " +
                              error_words(error::path_file_access) +
                              ", and so does its fall-back: the run ends with a fatal report."});
      return true;
    }
    // The one case that leaves the switch: the link can be followed, so it earns only the note
    // below.
    case DisplayLink::leads_on: break;
  }
  // A missing target is no fault at this point, since the run would write to that name. The note
  // only says where the screen ends up, and report_display goes on to judge whether the file can
  // be opened.
  findings.push_back(
      {Severity::note, FindingKind::display_link, display.path, at,
       link + (facts.kind == EntryKind::missing ? ", which is not there" : "") + ": that is the file the run writes."});
  return false;
}

/// What an interpreter printed, as a report quotes it: its lines one after
/// another, control bytes in caret notation, cut short where it runs long.
std::string interpreter_words(std::string_view printed) {
  // The limit applies to the joined words, after control bytes have been spelt out, and the dots
  // come on top: the longest result has 163 characters. As an example, "Bad command\r\n\r\n
  // Abort\n" becomes "Bad command / Abort".
  constexpr std::size_t longest = 160;
  std::string words;
  std::size_t start = 0;
  while (start < printed.size()) {
    // find gives npos on a last line without a newline; min turns that into the end of the text,
    // so the line is still taken and start then passes the end, which stops the loop.
    std::size_t end = std::min(printed.find('\n', start), printed.size());
    std::string_view line = printed.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (is_blank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    // Skipped before the separator is added, so blank lines leave no empty " / " behind.
    if (line.empty()) continue;
    if (!words.empty()) words += " / ";
    // Read as unsigned char so that bytes above 127 don't turn negative on platforms where char is
    // signed.
    for (unsigned char c : line) words += is_control(c) ? caret_text(c) : std::string(1, static_cast<char>(c));
  }
  if (words.size() > longest) words = words.substr(0, longest) + "...";
  return words;
}

/// The interpreter started and copied nothing: what the run then does with
/// the display file as it stands.
void report_failed_trial(const Board& board, const InterpreterTrial& trial, const std::string& comspec,
                         Findings& findings) {
  // Output made up of nothing but blank lines comes back empty as well, and is then told as
  // "printed nothing".
  std::string words = interpreter_words(trial.printed);
  std::string said = words.empty() ? "printed nothing" : "printed \"" + words + "\"";
  // What the night brings depends on what is already in place. With no display file the stamp has
  // nothing to work on and the run dies; with one, the old screen is stamped again and the failure
  // is easy to overlook, which is why the finding spells it out.
  std::string night = board.display.read_error == error::file_not_found
                          ? "the stamp finds no display file, nor for its fall-back, and the run ends with a "
                            "fatal report"
                          : "the run stamps yesterday's screen again, and today's never goes up";
  findings.push_back({Severity::problem,
                      FindingKind::comspec_copies_nothing,
                      board.interpreter->name,
                      {},
                      comspec +
                          ", which starts but copies nothing: handed /C COPY of a scratch file "
                          "outside the board, as the run hands it its own copy, it made no "
                          "copy and " +
                          said + ". The run's copy fares the same every night: " + night +
                          ". Set COMSPEC to a command interpreter that takes /C COPY "
                          "(cmd.exe, COMMAND.COM), or unset it for the built-in COPY."});
}

/// What holds a journal's name, as the report names it.
std::string strange_words(const StrangeJournal& strange) {
  switch (strange.why) {
    case StrangeJournal::Why::not_a_file: return std::string(kind_words(strange.facts.kind));
    case StrangeJournal::Why::link: return "a symbolic link to " + shown(strange.facts.link_target);
    case StrangeJournal::Why::other_owner: return "another user's file";
    case StrangeJournal::Why::other_names: return "a file of " + std::to_string(strange.facts.link_count) + " names";
    case StrangeJournal::Why::other_target: return "a file that is no journal of it";
  }
  // Each case above returns, so this is reached only if why holds a value that is none of the
  // named ones.
  return "something";
}

void report_strange_journals(const DisplayCheck& display, const std::string& lines, Findings& findings) {
  // Gives one finding for each journal. The file it would belong to is not necessarily the display
  // file, so those words are added only where the paths match.
  for (const auto& [strange, owner, file] : display.strange_journals)
    findings.push_back(
        {Severity::problem,
         FindingKind::display_strange_journal,
         strange.path,
         {},
         lines + ": " + shown(strange.path) + ", where the run keeps the journal of a rewrite in place of " +
             (file == display.path ? "the display file " : "") + shown(file) + ", is " + strange_words(strange) +
             ", owned by user " + owner +
             ". The run never plays nor removes it and keeps its journal elsewhere; with no place for one, a "
             "file of other names is replaced by a rename (its other names keep the old screen), and one in a "
             "directory that takes no new file is not rewritten. Remove it once you know who put it there."});
}

/// The journals a killed run left, which the next run finishes first.
void report_journals(const DisplayCheck& display, const std::string& lines, const std::vector<long long>& at,
                     Findings& findings) {
  // The three tests below are independent, so one report can hold several of these findings. The
  // first two are warnings because the next run repairs them by itself; a set journal that is
  // never played stays until somebody removes it, and counts as a problem.
  std::string path = shown(display.path);
  if (display.journal)
    findings.push_back({Severity::warning, FindingKind::display_journal, *display.journal, at,
                        lines + ": a run was killed while it rewrote the display file " + path + " in place; " +
                            shown(*display.journal) +
                            " holds the screen it was writing, and the next run finishes it "
                            "before anything else."});
  if (display.set_journal)
    findings.push_back({Severity::warning, FindingKind::display_set_journal, *display.set_journal, at,
                        lines + ": a run was killed while it put the display file " + path +
                            " and its other forms in place; " + shown(*display.set_journal) +
                            " names what is left to rename, and the next run finishes it "
                            "before anything else."});
  if (display.foreign_set)
    findings.push_back({Severity::problem,
                        FindingKind::display_foreign_set_journal,
                        display.foreign_set->name,
                        {},
                        shown(display.foreign_set->name) + ", in the name of the display file's " +
                            "set journal, is never played: " + display.foreign_set->why + "; remove it."});
  report_strange_journals(display, lines, findings);
}

/// Whether the run can open and write the display file.
void report_display_file(const Board& board, const std::string& lines, std::vector<long long> at, Findings& findings) {
  const DisplayCheck& display = board.display;
  const ConfigReading& reading = board.reading;
  std::string path = shown(display.path);
  std::string fatal = ", and so does its fall-back: the run ends with a fatal report.";
  if (display.read_error == 0 && display.write_error == 0) {
    findings.push_back({Severity::ok, FindingKind::display_ready, display.path, at,
                        lines + ": the display file " + path +
                            " is there and can be written (it was opened for writing; nothing was "
                            "written)."});
  } else if (display.read_error == 0) {
    at.push_back(display.write_error);
    findings.push_back({Severity::problem, FindingKind::display_unwritable, display.path, at,
                        lines + ": the display file " + path + " cannot be written: the stamp meets " +
                            error_words(display.write_error) + fatal});
  } else if (display.read_error == error::file_not_found) {
    // Only a warning, because a first run normally creates the file. Whether the directory accepts
    // a new file stays open, since finding out would mean making one.
    findings.push_back({Severity::warning, FindingKind::display_not_there_yet, display.path, at,
                        lines + ": the display file " + path +
                            " is not there yet. The run's copy creates it; whether " +
                            shown(reading.config.target_dir.empty() ? "this directory" : reading.config.target_dir) +
                            " lets it is not tried, as the check changes nothing on the board."});
  } else if (display.read_error == error::path_not_found) {
    // Here the directory's line alone is at fault, so the figures hold that line and the error,
    // without the line of the file name.
    findings.push_back({Severity::problem, FindingKind::display_directory_missing, reading.config.target_dir,
                        figures_of(reading.line_of(ConfigField::target_dir), display.read_error),
                        "line " + std::to_string(reading.line_of(ConfigField::target_dir)) +
                            ": the display directory " + shown(reading.config.target_dir) + " does not exist" +
                            from_current(reading.config.target_dir, reading.current_directory) +
                            ": the copy fails, the stamp meets " + error_words(display.read_error) + fatal});
  } else {
    // An empty name in the configuration is a likely cause that the error's own words wouldn't
    // reveal.
    std::string hint = reading.config.target_file.empty() ? " The display file's name is empty." : "";
    at.push_back(display.read_error);
    findings.push_back({Severity::problem, FindingKind::display_unopenable, display.path, at,
                        lines + ": the display file " + path + " cannot be opened: the stamp meets " +
                            error_words(display.read_error) + fatal + hint});
  }
}

}  // namespace

// Journals come first because they are worth telling even when a later step returns early. The
// link test has to precede the test of the kind, and both precede the opening errors, so that the
// finding names the cause and not its consequence.
void report_display(const Board& board, bool directory_broken, Findings& findings) {
  const DisplayCheck& display = board.display;
  const ConfigReading& reading = board.reading;
  std::string lines = display_lines(reading);
  std::vector<long long> at = figures_of(display_line_numbers(reading));
  std::string path = shown(display.path);
  EntryKind kind = display.facts.kind;
  report_journals(display, lines, at, findings);
  if (report_link(display, reading, findings)) return;
  // A missing entry and a directory pass this test on purpose: report_display_file has its own
  // words for them, drawn from the error met on opening. Other kinds, such as a device or a pipe,
  // end here.
  if (kind != EntryKind::regular && kind != EntryKind::missing && kind != EntryKind::directory) {
    findings.push_back({Severity::problem, FindingKind::display_not_regular, display.path, at,
                        lines + ": the display file " + path + " is " + std::string(kind_words(kind)) +
                            ", not a regular file: the run can't put a screen there, "
                            "and ends with a fatal report."});
    return;
  }
  // A broken directory can be the cause of this read error too; where lost_to says so, the file
  // gets no finding of its own.
  if (lost_to(display.read_error, directory_broken)) return;
  report_display_file(board, lines, std::move(at), findings);
}

void report_display_self(const Board& board, Findings& findings) {
  const std::string& identity = board.display.facts.identity;
  // Without this return, an unidentified display file would match a configuration, calendar or
  // screen whose identity is empty as well, and be reported as the same file.
  if (identity.empty()) return;
  const ConfigReading& reading = board.reading;
  std::string lines = display_lines(reading);
  std::vector<long long> at = figures_of(display_line_numbers(reading));
  std::string display = "the display file " + shown(board.display.path);
  // Files are compared by identity and not by name, so a link or another spelling of the path is
  // caught too. The tests are not exclusive: a display file that is both the calendar and a screen
  // gets both findings.
  if (identity == reading.identity)
    findings.push_back({Severity::problem, FindingKind::display_is_config, board.display.path, at,
                        lines + ": " + display + " is " + shown(reading.name) +
                            " itself: the run copies a screen over its own configuration, "
                            "and the next night's run can't read it."});
  if (identity == board.holiday_file_identity)
    findings.push_back({Severity::problem, FindingKind::display_is_holiday_file, board.display.path, at,
                        lines + ": " + display + " is " + std::string(holiday_file_name) +
                            " itself: the run copies a screen over the board's holiday "
                            "calendar, and the nights after read the screen in its place."});
  // Built ahead of the walk so that the walk can add details to it, and dropped unused if no
  // screen matches.
  Finding screens{Severity::problem, FindingKind::display_is_screen, board.display.path, at,
                  lines + ": " + display +
                      " is also a screen the run installs: the copy copies it onto itself, "
                      "and the stamp rewrites its line 1 for good:"};
  std::vector<std::string> seen;
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    // A screen with several roles is listed once, under the role the visit reaches first. Names
    // are kept in a vector and searched one by one.
    if (screen.identity != identity || std::find(seen.begin(), seen.end(), screen.name) != seen.end()) return;
    seen.push_back(screen.name);
    std::string where;
    switch (role.role) {
      case ScreenRole::entry:
        where = " (line " + std::to_string(reading.line_of(ConfigField::random_file, role.entry)) + ")";
        break;
      case ScreenRole::holiday: where = " (on " + std::string(role.when) + ")"; break;
      case ScreenRole::ordinary: where = " (on ordinary days)"; break;
      case ScreenRole::fallback: where = " (the default screen)"; break;
    }
    add_detail(screens, shown(screen.path) + where);
  });
  if (seen.empty()) return;
  screens.figures.push_back(static_cast<long long>(seen.size()));
  findings.push_back(std::move(screens));
}

void report_case_twins(const Board& board, Findings& findings) {
  if (board.case_twins.empty()) return;
  // The figure is the number of groups, not of file names: three spellings of one name count once.
  Finding twins{Severity::warning, FindingKind::case_twins, "", figures_of(board.case_twins.size()),
                "names that differ only in letter case stand side by side: the run opens the one spelt as it "
                "asks for it, and never the other:"};
  for (const CaseTwins& twin : board.case_twins) {
    std::string others;
    // Where nothing was opened, twin.opened is empty and the list takes in all the names.
    for (const std::string& name : twin.names)
      if (name != twin.opened) others += (others.empty() ? "" : " ") + shown(name);
    // The calendar is read, not installed: say what becomes of its dates.
    bool calendar = twin.wanted == holiday_file_name;
    std::string none = calendar ? "none of " + others +
                                      " is spelt so, and the run reads none of them: the table's "
                                      "dates stand"
                                : "none of " + others + " is spelt so, and the run finds none";
    // For a wanted XMAS.ANS beside xmas.ans, the detail reads "XMAS.ANS: opens XMAS.ANS, never
    // xmas.ans". If only Xmas.ans and xmas.ans are there, nothing is opened and the words in none
    // are used.
    add_detail(
        twins,
        shown(twin.wanted) + ": " +
            (twin.opened.empty() ? none : (calendar ? "reads " : "opens ") + shown(twin.opened) + ", never " + others));
  }
  findings.push_back(std::move(twins));
}

void report_interpreter(const Board& board, Findings& findings) {
  if (!board.interpreter) {
    findings.push_back({Severity::ok,
                        FindingKind::comspec_unset,
                        "",
                        {},
                        "COMSPEC is not set: the run's built-in COPY does the copy."});
    return;
  }
  const InterpreterProgram& program = *board.interpreter;
  const std::string comspec = "COMSPEC names " + shown(program.name);
  // Carries the decision through the rest of the function: as long as it is empty, nothing is
  // known to stop the interpreter from starting. Either a fault of the file or a trial that didn't
  // start fills it.
  std::string why;
  switch (program.fault) {
    case ProgramFault::none: break;
    case ProgramFault::missing: why = "which is not there"; break;
    case ProgramFault::directory: why = "which is a directory"; break;
    case ProgramFault::not_regular: why = "which is not a regular file"; break;
    case ProgramFault::not_executable: why = "which may not be run"; break;
  }
  // A trial counts only for a program without a fault; otherwise the fault itself is the better
  // explanation.
  if (program.fault == ProgramFault::none && board.interpreter_trial) {
    const InterpreterTrial& trial = *board.interpreter_trial;
    switch (trial.outcome) {
      case InterpreterTrial::Outcome::copied:
        findings.push_back({Severity::ok,
                            FindingKind::comspec_tried,
                            program.name,
                            {},
                            "the copy runs through COMSPEC, " + shown(program.name) +
                                ": a trial copy through it, outside the board, worked."});
        return;
      case InterpreterTrial::Outcome::untried:
        findings.push_back({Severity::warning,
                            FindingKind::comspec_untried,
                            program.name,
                            {},
                            comspec + ", and the check could not try a copy through it (" + trial.untried +
                                "): whether the run's copy works is not known."});
        return;
      case InterpreterTrial::Outcome::not_copied: report_failed_trial(board, trial, comspec, findings); return;
      // Unlike the other outcomes this one doesn't return: it shares the closing finding with the
      // faults found on the file.
      case InterpreterTrial::Outcome::no_start: why = "which does not start"; break;
    }
  }
  // Reached with no fault and no trial on the board, so the finding names the interpreter without
  // claiming that a copy through it worked.
  if (why.empty()) {
    findings.push_back({Severity::ok,
                        FindingKind::comspec_named,
                        program.name,
                        {},
                        "the copy runs through COMSPEC, " + shown(program.name) + "."});
    return;
  }
  findings.push_back({Severity::problem,
                      FindingKind::comspec_cannot_start,
                      program.name,
                      {},
                      comspec + ", " + why + ": the run can't start it (" + error_words(error::illegal_function_call) +
                          "), nor for its fall-back, and ends with a fatal report. Set "
                          "COMSPEC to the interpreter's full name, or unset it for the "
                          "built-in COPY."});
}

}  // namespace daygem
