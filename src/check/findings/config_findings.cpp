/*
 * Turns a reading of the configuration into findings, in two stages. report_config_file tells how
 * the file opened and read, and its result says whether the values are complete enough to judge;
 * report_config_values then looks at the count and at blanks in names. Both append to the caller's
 * list, so the order of the calls is the order of the findings. Line numbers and errors come from
 * the ConfigReading, and the figures of a finding carry numbers that its text puts into words.
 */
#include "check/findings/config_findings.h"

#include <algorithm>
#include <cmath>

#include "check/findings/words.h"
#include "core/errors.h"
#include "screens/screen_paths.h"
#include "text/ascii.h"

namespace daygem {

namespace {

// Serves a reading that failed before any field was read. The cases go from the most telling to
// the least: a special file, a missing file, a missing directory, then whatever other error
// stopped the opening.
void report_open(const ConfigReading& reading, Findings& findings) {
  // The kind is tested before the error, since a special file may come with any error code and its
  // kind explains more.
  if (is_special(reading.kind)) {
    findings.push_back({Severity::problem, FindingKind::config_not_regular, reading.name, figures_of(reading.error),
                        shown(reading.name) + " is " + std::string(kind_words(reading.kind)) +
                            ", not a regular file: the run reads its configuration only "
                            "from a file. " +
                            error_words(reading.error) + "."});
    return;
  }
  if (reading.error == error::file_not_found) {
    // The folder is the leading part of the name, so cutting off its length leaves the bare file
    // name. A directory recorded in the reading takes precedence over it in the message.
    std::string_view folder = folder_of(reading.name);
    std::string in = !reading.directory.empty() ? shown(reading.directory)
                     : folder.empty()           ? std::string("this directory")
                                                : shown(folder);
    std::string text = "there is no " + shown(reading.name.substr(folder.size())) + " in " + in;
    if (reading.name != config_file_name)
      text += " (--config " + shown(reading.name) + "): " + error_words(reading.error) + ".";
    else
      text += std::string(reading.directory.empty() ? "" : ", the current directory") + ": " +
              error_words(reading.error) +
              ". Run the check in the board's directory, or name its configuration with --config FILE.";
    findings.push_back({Severity::problem, FindingKind::config_missing, reading.name, figures_of(reading.error), text});
  } else if (reading.error == error::path_not_found && !folder_of(reading.name).empty()) {
    findings.push_back({Severity::problem, FindingKind::config_directory_missing, std::string(folder_of(reading.name)),
                        figures_of(reading.error),
                        "there is no directory " + shown(folder_of(reading.name)) + ", where --config " +
                            shown(reading.name) + " looks for the file: " + error_words(reading.error) + "."});
  } else {
    findings.push_back({Severity::problem, FindingKind::config_unopenable, reading.name, figures_of(reading.error),
                        shown(reading.name) + " cannot be opened: " + error_words(reading.error) + "."});
  }
}

/// `name` as a POSIX shell takes it, pasted as one word.
std::string shell_word(const std::string& name) {
  // A leading dash rules a name out as plain, as does any character outside the list; an empty
  // name must be quoted as well, or the word would vanish from the command.
  bool plain = !name.empty() && name.front() != '-' &&
               name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._/+-:@%,=") ==
                   std::string::npos;
  if (plain) return name;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote in the name closes them, adds an
  // escaped quote and opens them again: it's becomes 'it'\''s'.
  for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// Fields that a line end in LF alone made the run read across several lines.
void report_line_ends(const ConfigReading& reading, Findings& findings) {
  std::vector<int> lf_lines = reading.lf_only_lines();
  if (lf_lines.empty()) return;
  std::string runs;
  for (const FieldRead& read : reading.reads) {
    // A read without an end, or with nothing in it, cannot span lines, and for an empty one the
    // end minus 1 would fall before its beginning.
    if (!read.end || *read.end <= read.begin) continue;
    int first = reading.line_at(read.begin);
    int last = reading.line_at(*read.end - 1);
    if (last == first) continue;
    if (!runs.empty()) runs += ", and ";
    runs += line_range(first, last) + " as one, " + field_words(read.field, read.entry);
  }
  std::string text = line_list(lf_lines) + (lf_lines.size() == 1 ? " ends" : " end") +
                     " in LF alone, and the run ends a line only at CR";
  // Without a field that spans lines there is no consequence to tell, and the text gives only the
  // line ends and the remedy.
  if (!runs.empty()) text += ", so it reads " + runs;
  text += ". Save " + shown(reading.name) + " with CR LF line ends";
  // A name with control bytes can't be pasted into a shell as printed.
  bool pastable = std::none_of(reading.name.begin(), reading.name.end(),
                               [](char c) { return is_control(static_cast<unsigned char>(c)); });
  if (pastable)
    // Every line gets one CR, however many it had, so a second run changes nothing.
    text += "; on Linux this command does it (a second run of it changes nothing): " +
            unbroken("sed -i 's/\\r*$/\\r/' " + shell_word(reading.name));
  else
    text += ".";
  findings.push_back({Severity::problem, FindingKind::config_lf_line_ends, reading.name, figures_of(lf_lines), text});
}

// Needs at least one read, since the last one is taken as the read that failed; report_config_file
// sends an error without reads to report_open instead.
void report_read_error(const ConfigReading& reading, Findings& findings) {
  const FieldRead& failed = reading.reads.back();
  bool at_end = failed.begin >= reading.bytes.size();
  // Running out of file within the list is put down to the count, which promised the lines, and
  // not to the missing entry.
  if (failed.field == ConfigField::random_file && at_end && reading.error == error::input_past_end) {
    // Entries count from 1, so the one that failed is one more than those read: a count of 3 with
    // two names after it fails at entry 3, which leaves 2.
    int read = static_cast<int>(failed.entry) - 1;
    findings.push_back({Severity::problem, FindingKind::config_count_past_end, "",
                        figures_of(reading.line_of(ConfigField::random_count), read),
                        "line " + std::to_string(reading.line_of(ConfigField::random_count)) + ": the count " +
                            count_text(reading.config.random_count) + " is larger than the " + std::to_string(read) +
                            (read == 1 ? " line" : " lines") + " that follow it: the run looks for " +
                            field_words(failed.field, failed.entry) + " past the end of the file and stops with " +
                            error_words(reading.error) + "."});
    return;
  }
  std::string field = field_words(failed.field, failed.entry);
  std::string line = "line " + std::to_string(reading.line_at(failed.begin)) + ", " + field;
  if (reading.error == error::out_of_string_space) {
    // The file is more than the check holds, too: its lines can't be counted.
    std::string where = reading.bytes_whole ? line : field + ", the run's line " + std::to_string(reading.reads.size());
    // When the bytes are not whole, the number of reads, the failed one included, serves as the
    // line number. It counts lines as the run sees them, which LF line ends can make fewer than
    // the file's.
    int at = reading.bytes_whole ? reading.line_at(failed.begin) : static_cast<int>(reading.reads.size());
    findings.push_back({Severity::problem, FindingKind::config_line_never_ends, "", figures_of(at),
                        where +
                            ", never ends: the run gathers it (dropping NUL bytes) until it "
                            "runs out of room for texts: " +
                            error_words(reading.error) + "."});
    return;
  }
  std::string where = at_end
                          ? "the file ends before " + field + ", the run's line " + std::to_string(reading.reads.size())
                          : line;
  int at = at_end ? static_cast<int>(reading.reads.size()) : reading.line_at(failed.begin);
  findings.push_back({Severity::problem, FindingKind::config_read_error, "", figures_of(at, reading.error),
                      where + ": " + error_words(reading.error) + "."});
}

void report_byte_order_mark(const ConfigReading& reading, Findings& findings) {
  if (!reading.bytes.starts_with("\xEF\xBB\xBF")) return;
  findings.push_back({Severity::warning,
                      FindingKind::config_byte_order_mark,
                      reading.name,
                      {},
                      "line 1: " + shown(reading.name) +
                          " begins with a UTF-8 byte-order mark (the bytes EF BB BF): the run "
                          "reads it as the first three characters of the board's name, and "
                          "the greeting shows them. Save the file as plain text, without "
                          "the mark."});
}

bool has_blank(std::string_view text) { return text.find_first_of(" \t") != std::string_view::npos; }

// Counts the changes from blank to non-blank, so blanks in a row, or at either end, add no words.
std::size_t word_count(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (char c : text) {
    bool blank = is_blank(c);
    if (!blank && !in_word) ++words;
    in_word = !blank;
  }
  return words;
}

/// What a blank does to the copy command: an interpreter splits it at blanks, nothing quotes.
std::string blank_consequence(std::string_view command, std::string_view when) {
  std::size_t names = word_count(command) - 1;
  // The callers come here only with a blank in some name. If the split still gives two names, the
  // blank did not divide one, as with "W.BBS " at the end of the command, and the consequence is a
  // different one.
  if (names == 2)
    return "COPY drops the blanks at the end of a name, but the run's own opens keep them, so " + std::string(when) +
           " the file COPY writes is not the one the run opens";
  return "the command interpreter splits the copy command at blanks, so COPY gets " + std::to_string(names) +
         " names instead of 2 and copies nothing (\"The syntax of the command is incorrect\"): " + std::string(when) +
         " the run stamps the old display file again and today's screen never goes up";
}

void report_blanks(const ConfigReading& reading, Findings& findings) {
  const ScreenConfig& config = reading.config;
  // These three go into every copy command, so each gets a finding of its own and the harm is told
  // as nightly.
  for (ConfigField field : {ConfigField::target_file, ConfigField::source_dir, ConfigField::target_dir}) {
    const std::string& text = field == ConfigField::target_file  ? config.target_file
                              : field == ConfigField::source_dir ? config.source_dir
                                                                 : config.target_dir;
    if (!has_blank(text)) continue;
    // XMAS.BBS only fills the screen's place in the command. It holds no blank, so the extra names
    // counted come from the configured values.
    findings.push_back({Severity::problem, FindingKind::name_with_blank, text, figures_of(reading.line_of(field)),
                        "line " + std::to_string(reading.line_of(field)) + ": " + field_words(field) + " " +
                            shown(text) +
                            " holds a blank: " + blank_consequence(copy_command(config, "XMAS.BBS"), "every night") +
                            ". Use a name without blanks."});
  }
  // The names of the list share one finding, with a detail line for each, so a long list does not
  // flood the report.
  Finding entries{Severity::problem, FindingKind::list_names_with_blanks, "", {}, ""};
  std::vector<int> lines;
  const std::string* first = nullptr;
  for (std::size_t i = 0; i < config.random_files.size(); ++i) {
    const std::string& name = config.random_files[i];
    if (!has_blank(name)) continue;
    if (!first) first = &name;
    // The index counts from 0, the entries of the list from 1.
    int line = reading.line_of(ConfigField::random_file, i + 1);
    lines.push_back(line);
    add_detail(entries, "line " + std::to_string(line) + ": " + shown(name));
  }
  if (lines.empty()) return;
  bool one = lines.size() == 1;
  entries.subject = *first;
  entries.figures = figures_of(lines);
  entries.text = line_list(lines) + ": " +
                 (one ? "a screen of the list holds" : std::to_string(lines.size()) + " screens of the list hold") +
                 " a blank: " +
                 blank_consequence(copy_command(config, *first),
                                   one ? "on the days it is drawn" : "on the days they are drawn") +
                 ". Rename " + (one ? "it" : "them") + " without blanks:";
  findings.push_back(std::move(entries));
}

// Speaks only of a negative or a fractional count; zero and whole numbers pass in silence. The
// ordinary days' shares tell whether the fraction ever matters.
void report_count(const ConfigReading& reading, const DayScreens& ordinary, Findings& findings) {
  float count = reading.config.random_count;
  bool negative = count < 0;
  bool fractional = count > 0 && std::floor(count) != count;
  if (!negative && !fractional) return;
  std::string where = "line " + std::to_string(reading.line_of(ConfigField::random_count)) + ": the count " +
                      count_text(count);
  if (negative) {
    findings.push_back({Severity::problem, FindingKind::count_negative, "",
                        figures_of(reading.line_of(ConfigField::random_count)),
                        where + " is negative: the run reads no screens for ordinary days, its " +
                            "draw finds none, and it installs " + default_screen_name + " instead."});
    return;
  }
  // A share with no wanted screen stands for draws that found no name. Its times measure how often
  // that happens; 0 means that no such share exists.
  std::int32_t nameless = 0;
  for (const Share& share : ordinary.shares)
    if (!share.wanted) nameless = share.times;
  std::size_t read = reading.config.random_files.size();
  std::string text = where + " is not a whole number: the run reads " + std::to_string(read) +
                     (read == 1 ? " screen" : " screens");
  // The same fraction is a warning if no draw goes past the names read, and a problem if some do.
  // For 2.5 the run reads 2 screens and can draw a third, so that count is a problem.
  if (nameless == 0) {
    findings.push_back({Severity::warning, FindingKind::count_fraction_unreached, "",
                        figures_of(reading.line_of(ConfigField::random_count), read),
                        text + ", and its draw never goes past them."});
    return;
  }
  findings.push_back({Severity::problem, FindingKind::count_fraction_drawn, "",
                      figures_of(reading.line_of(ConfigField::random_count), read, nameless),
                      text + ", but at " + share_text(nameless) +
                          " of the times of day it draws one more, finds no name, and installs " + default_screen_name +
                          " instead."});
}

}  // namespace

// The result is true only for a reading without error, and only then is the clean-reading finding
// added. A warning or a line-end problem does not make it false.
bool report_config_file(const ConfigReading& reading, Findings& findings) {
  if (reading.error != 0 && reading.reads.empty()) {
    report_open(reading, findings);
    return false;
  }
  // The mark and the line ends are reported before the read error, because LF line ends can be its
  // cause and the reader then meets the cause first.
  report_byte_order_mark(reading, findings);
  report_line_ends(reading, findings);
  if (reading.error != 0) {
    report_read_error(reading, findings);
    return false;
  }
  int last_line = reading.line_at(reading.read_stop() - 1);
  findings.push_back({Severity::ok, FindingKind::config_reads_cleanly, reading.name, figures_of(last_line),
                      shown(reading.name) + " reads cleanly: " + line_range(1, last_line) + "."});
  return true;
}

// Meant for a reading that report_config_file accepted, since after an error the values may be
// incomplete.
void report_config_values(const ConfigReading& reading, const DayScreens& ordinary, Findings& findings) {
  report_count(reading, ordinary, findings);
  report_blanks(reading, findings);
}

}  // namespace daygem
