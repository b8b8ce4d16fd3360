/*
 * Reads a board's configuration twice and turns what it meets into findings. read_config_for_check
 * keeps the raw bytes with their line ends, then lets read_config parse the same file and record
 * where the fields began and ended. check_config brings both together: offsets become line numbers
 * through line_at and line_of, which rest on the sorted line ends. A failure before any field was
 * read gets one finding about the open; otherwise the byte-order mark and line ends come first,
 * then either the failed read or the checks of the count and the names.
 */
#include "check/config_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "check/day_choice.h"
#include "console/number_text.h"
#include "core/errors.h"
#include "screens/screen_paths.h"
#include "text/ascii.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

using LineEnd = ConfigReading::LineEnd;

// Takes CR LF, a lone CR and a lone LF as one line end apiece, a CR LF at the offset of its LF.
// "A" CR LF "B" LF "C" CR gives ends at 2, 4 and 6, with lf_only set for 4 alone. The offsets come
// out ascending, which line_at needs.
std::vector<LineEnd> line_ends_of(const std::string& bytes) {
  std::vector<LineEnd> ends;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n')
      ends.push_back({i, i == 0 || bytes[i - 1] != '\r'});
    else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      ends.push_back({i, false});
  }
  return ends;
}

std::string error_words(int number) {
  return "ERROR # " + std::to_string(number) + ", " + std::string(error_message(number));
}

/// Where reading stopped: the end of the last field read, or where the failed read began.
std::size_t read_stop(const ConfigReading& reading) {
  if (reading.reads.empty()) return 0;
  const FieldRead& last = reading.reads.back();
  return last.end.value_or(last.begin);
}

// Special kinds are handled first: they carry an error number although nothing was opened, so the
// wording for a failed open would not fit them.
void check_open(const ConfigReading& reading, Findings& findings) {
  std::string where = reading.name == config_file_name ? " in this directory" : "";
  if (is_special(reading.kind)) {
    findings.push_back({Severity::problem, shown(reading.name) + " is " +
                                               (reading.kind == EntryKind::fifo     ? "a FIFO"
                                                : reading.kind == EntryKind::device ? "a device"
                                                                                    : "something") +
                                               ", not a regular file: the run reads its configuration only "
                                               "from a file. " +
                                               error_words(reading.error) + "."});
    return;
  }
  if (reading.error == error::file_not_found)
    findings.push_back({Severity::problem, "there is no " + shown(reading.name) + where + ": " +
                                               error_words(reading.error) + "."});
  else
    findings.push_back({Severity::problem, shown(reading.name) + " cannot be opened: " +
                                               error_words(reading.error) + "."});
}

/// Fields that a line end in LF alone made the run read across several lines.
void check_line_ends(const ConfigReading& reading, Findings& findings) {
  std::vector<int> lf_lines = reading.lf_only_lines();
  if (lf_lines.empty()) return;
  std::string runs;
  for (const FieldRead& read : reading.reads) {
    if (!read.end || *read.end <= read.begin) continue;
    int first = reading.line_at(read.begin);
    int last = reading.line_at(*read.end - 1);
    if (last == first) continue;
    if (!runs.empty()) runs += ", and ";
    runs += line_range(first, last) + " as one, " + field_words(read.field, read.entry);
  }
  std::string text = line_list(lf_lines) + (lf_lines.size() == 1 ? " ends" : " end") +
                     " in LF alone, and the run ends a line only at CR";
  if (!runs.empty()) text += ", so it reads " + runs;
  findings.push_back({Severity::problem, text + ". Save " + shown(reading.name) + " with CR LF line ends."});
}

void check_read_error(const ConfigReading& reading, Findings& findings) {
  const FieldRead& failed = reading.reads.back();
  bool at_end = failed.begin >= reading.bytes.size();
  // A list that ends too early is blamed on the count. If entry 3 is the one not found, two
  // screens were read, and the text says the count is larger than the 2 lines that follow it.
  if (failed.field == ConfigField::random_file && at_end && reading.error == error::input_past_end) {
    int read = static_cast<int>(failed.entry) - 1;
    findings.push_back({Severity::problem,
                        "line " + std::to_string(reading.line_of(ConfigField::random_count)) +
                            ": the count " + count_text(reading.config.random_count) +
                            " is larger than the " + std::to_string(read) + (read == 1 ? " line" : " lines") +
                            " that follow it: the run looks for " + field_words(failed.field, failed.entry) +
                            " past the end of the file and stops with " + error_words(reading.error) + "."});
    return;
  }
  std::string field = field_words(failed.field, failed.entry);
  std::string line = "line " + std::to_string(reading.line_at(failed.begin)) + ", " + field;
  if (reading.error == error::out_of_string_space) {
    // The file is more than the check holds, too: its lines can't be counted.
    std::string where = reading.bytes_whole ? line : field + ", the run's line " + std::to_string(reading.reads.size());
    findings.push_back({Severity::problem, where + ", never ends: the run gathers it (dropping NUL bytes) until it "
                                                   "runs out of room for texts: " +
                                               error_words(reading.error) + "."});
    return;
  }
  // Past the end of the file there is no line to point at, so the number given is that of the
  // reads, the failed one included.
  std::string where =
      at_end ? "the file ends before " + field + ", the run's line " + std::to_string(reading.reads.size()) : line;
  findings.push_back({Severity::problem, where + ": " + error_words(reading.error) + "."});
}

void check_byte_order_mark(const ConfigReading& reading, Findings& findings) {
  if (!reading.bytes.starts_with("\xEF\xBB\xBF")) return;
  findings.push_back({Severity::warning, "line 1: " + shown(reading.name) +
                                             " begins with a UTF-8 byte-order mark (the bytes EF BB BF): the run "
                                             "reads it as the first three characters of the board's name, and "
                                             "the greeting shows them. Save the file as plain text, without "
                                             "the mark."});
}

bool has_blank(std::string_view text) { return text.find_first_of(" \t") != std::string_view::npos; }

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
  // The first word is the command itself. Two names left mean that the blank sits at the edge of a
  // name and split nothing; one blank inside a name makes four words, and so three names.
  std::size_t names = word_count(command) - 1;
  if (names == 2)
    return "COPY drops the blanks at the end of a name, but the run's own opens keep them, so " +
           std::string(when) + " the file COPY writes is not the one the run opens";
  return "the command interpreter splits the copy command at blanks, so COPY gets " + std::to_string(names) +
         " names instead of 2 and copies nothing (\"The syntax of the command is incorrect\"): " +
         std::string(when) + " the run stamps the old display file again and today's screen never goes up";
}

// The three fixed names get a finding apiece, while the screens of the list share one, with a
// detail for each screen that holds a blank.
void check_blanks(const ConfigReading& reading, Findings& findings) {
  const ScreenConfig& config = reading.config;
  for (ConfigField field : {ConfigField::target_file, ConfigField::source_dir, ConfigField::target_dir}) {
    const std::string& text = field == ConfigField::target_file ? config.target_file
                              : field == ConfigField::source_dir ? config.source_dir
                                                                 : config.target_dir;
    if (!has_blank(text)) continue;
    findings.push_back({Severity::problem, "line " + std::to_string(reading.line_of(field)) + ": " +
                                               field_words(field) + " " + shown(text) + " holds a blank: " +
                                               blank_consequence(copy_command(config, "XMAS.BBS"), "every night") +
                                               ". Use a name without blanks."});
  }
  Finding entries{Severity::problem, ""};
  std::vector<int> lines;
  const std::string* first = nullptr;
  for (std::size_t i = 0; i < config.random_files.size(); ++i) {
    const std::string& name = config.random_files[i];
    if (!has_blank(name)) continue;
    // The first such screen stands for the rest: the consequence is worked out from its copy
    // command alone.
    if (!first) first = &name;
    int line = reading.line_of(ConfigField::random_file, i + 1);
    lines.push_back(line);
    add_detail(entries, "line " + std::to_string(line) + ": " + shown(name));
  }
  if (lines.empty()) return;
  bool one = lines.size() == 1;
  entries.text = line_list(lines) + ": " +
                 (one ? "a screen of the list holds" : std::to_string(lines.size()) + " screens of the list hold") +
                 " a blank: " +
                 blank_consequence(copy_command(config, *first),
                                   one ? "on the days it is drawn" : "on the days they are drawn") +
                 ". Rename " + (one ? "it" : "them") + " without blanks:";
  findings.push_back(std::move(entries));
}

// Zero and whole positive counts pass without a finding. A count such as 2.5, whose floor is 2, is
// judged by its draw: a warning if that stays within the screens read, a problem if it can go past
// them.
void check_count(const ConfigReading& reading, Findings& findings) {
  float count = reading.config.random_count;
  bool negative = count < 0;
  bool fractional = count > 0 && std::floor(count) != count;
  if (!negative && !fractional) return;
  std::string where = "line " + std::to_string(reading.line_of(ConfigField::random_count)) + ": the count " +
                      count_text(count);
  std::int32_t unread = 0;
  // A share with entry 0 holds the times of day at which the draw finds no screen.
  for (const DrawShare& share : ordinary_day_draws(reading.config))
    if (share.entry == 0) unread = share.times;
  if (negative) {
    findings.push_back(
        {Severity::problem, where + " is negative: the run reads no screens for ordinary days, its " +
                                "draw finds none, and it installs " + default_screen_name + " instead."});
    return;
  }
  std::size_t read = reading.config.random_files.size();
  std::string text = where + " is not a whole number: the run reads " + std::to_string(read) +
                     (read == 1 ? " screen" : " screens");
  if (unread == 0) {
    findings.push_back({Severity::warning, text + ", and its draw never goes past them."});
    return;
  }
  char share[16];
  // 100.0 makes this a division of doubles; an eighth of the times of day would be told as 12.5%.
  std::snprintf(share, sizeof share, "%.1f%%", 100.0 * unread / times_of_day);
  findings.push_back(
      {Severity::problem, text + ", but at " + share + " of the times of day it draws one more, " +
                              "finds no name, and installs " + default_screen_name + " instead."});
}

}  // namespace

int ConfigReading::line_at(std::size_t offset) const {
  auto after = std::lower_bound(line_ends.begin(), line_ends.end(), offset,
                                [](const LineEnd& end, std::size_t at) { return end.at < at; });
  return 1 + static_cast<int>(after - line_ends.begin());
}

int ConfigReading::line_of(ConfigField field, std::size_t entry) const {
  // The reads stand in file order: five lines, the count, then entry 1, 2, ...
  std::size_t at = field == ConfigField::random_file ? 5 + entry : static_cast<std::size_t>(field);
  // The index relies on ConfigField standing in file order, with entry 1 of the list at index 6,
  // so field and entry are compared before it is used. A field that was not reached gives 0, which
  // is no line number.
  if (at < reads.size() && reads[at].field == field && reads[at].entry == entry) return line_at(reads[at].begin);
  return 0;
}

// Looks no further than the run read, since an LF beyond that point changes nothing for it. The
// line number goes up at line ends of either kind, which keeps it in step with line_at.
std::vector<int> ConfigReading::lf_only_lines() const {
  std::vector<int> lines;
  std::size_t stop = read_stop(*this);
  int line = 1;
  for (const LineEnd& end : line_ends) {
    if (end.at >= stop) break;
    if (end.lf_only) lines.push_back(line);
    ++line;
  }
  return lines;
}

// Looks at the file's kind first, then its raw bytes, then parses it. A RunError from the parse
// becomes a number in the reading and is not passed on.
ConfigReading read_config_for_check(FileSystem& files, std::string_view name) {
  ConfigReading reading;
  reading.name = name;
  FileFacts facts = files.file_facts(name);
  reading.kind = facts.kind;
  reading.identity = facts.identity;
  if (facts.is_special()) {
    // Never opened: a FIFO would keep the check waiting. The run refuses it.
    reading.error = error::path_file_access;
    return reading;
  }
  // Past the channel, which holds no more than the run: a regular file ends,
  // and its lines are counted to the last however long it is. A failure
  // here is one that read_config meets and reports.
  FileHandle handle = 0;
  if (files.open_read(name, handle) == FileFault::none) {
    std::array<char, 1 << 16> chunk;
    std::size_t got = 0;
    // Declared outside the loop because it tells afterwards why the loop ended: no fault and got
    // at 0 is the end of the file, while a fault leaves bytes_whole false.
    FileFault fault;
    while ((fault = files.read(handle, chunk, got)) == FileFault::none && got > 0) reading.bytes.append(chunk.data(), got);
    reading.bytes_whole = fault == FileFault::none;
    files.close(handle);
  }
  reading.line_ends = line_ends_of(reading.bytes);
  TextFile file(files);
  try {
    // Handing over reads lets the fields met before a RunError outlive it, the failed one last;
    // check_read_error depends on that.
    read_config(file, name, reading.config, &reading.reads);
  } catch (const RunError& raised) {
    reading.error = raised.number();
  }
  file.close();
  return reading;
}

void check_config(const ConfigReading& reading, Findings& findings) {
  if (reading.error != 0 && reading.reads.empty()) {
    check_open(reading, findings);
    return;
  }
  // These two run before the error is looked at, because LF line ends can be the reason for a read
  // that fails further on.
  check_byte_order_mark(reading, findings);
  check_line_ends(reading, findings);
  if (reading.error != 0) {
    check_read_error(reading, findings);
    return;
  }
  int last_line = reading.line_at(read_stop(reading) - 1);
  findings.push_back(
      {Severity::ok, shown(reading.name) + " reads cleanly: " + line_range(1, last_line) + "."});
  check_count(reading, findings);
  check_blanks(reading, findings);
}

std::string line_list(std::vector<int> lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(lines[i]);
    if (j > i) text += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return (lines.size() == 1 ? "line " : "lines ") + text;
}

std::string line_range(int first, int last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + "-" + std::to_string(last);
}

// Strips the blanks that single_text leaves around the number: " 2.5 " becomes "2.5", while a
// negative one keeps its minus sign in front. The first erase relies on the text not being empty.
std::string count_text(float count) {
  std::string text = single_text(count);
  text.erase(text.size() - 1);  // the trailing blank
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The entry matters for random_file alone and counts from 1. There is no default label, so a
// compiler that warns about switches can point to a field added without words.
std::string field_words(ConfigField field, std::size_t entry) {
  switch (field) {
    case ConfigField::from_name: return "the board's name";
    case ConfigField::welcome_name: return "the sysop's name";
    case ConfigField::target_file: return "the display file's name";
    case ConfigField::source_dir: return "the screen directory";
    case ConfigField::target_dir: return "the display directory";
    case ConfigField::random_count: return "the count of screens for ordinary days";
    case ConfigField::random_file: return "screen " + std::to_string(entry) + " of the list";
  }
  return "";
}

}  // namespace daygem
