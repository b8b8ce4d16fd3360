/*
 * Writes the first files of a board directory, its holiday file among them, and keeps what the
 * sysop already has there. Ahead of a write, find_file sorts what stands at the name into nothing,
 * a cut-short copy of the same bytes, or the board's own; the first two are written whole and the
 * last is kept, save that the calendar writers may replace a holiday file that matches a calendar
 * DayGem writes. init_board reads the board's own screens first, then makes its changes through
 * Steps, which gathers findings, and leaves the config for last. The findings are printed once the
 * work is over, followed by the next steps.
 */
#include "check/setup/board_setup.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_file.h"
#include "calendar/own_dates.h"
#include "check/findings/findings.h"
#include "check/findings/words.h"
#include "check/model/board_probes.h"
#include "check/model/config_reading.h"
#include "core/screen_config.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

// Both directory names stand here without a separator; init_board adds the system's own where a
// path or a config line needs it.
constexpr const char* screen_dir = "HOLIDAY";
constexpr const char* display_dir = "DISP";
constexpr const char* display_file = "WELCOME1.BBS";
constexpr const char* board_placeholder = "MY BOARD";
constexpr const char* sysop_placeholder = "SYSOP";

}  // namespace

// Gives the end of a sentence, without a capital or a full stop, as the callers put it after
// "can't write NAME: " and add their own ending. Faults without words of their own fall to the
// default.
std::string write_fault_words(FileFault fault) {
  switch (fault) {
    case FileFault::access_refused: return "access is refused";
    case FileFault::disk_full: return "the disk is full";
    case FileFault::dir_missing: return "a directory on the way is missing";
    case FileFault::lock_violation: return "another program holds it locked";
    case FileFault::bad_name: return "the system refuses the name";
    case FileFault::no_handle: return "no file handle is free";
    default: return "the system refused";
  }
}

namespace {

/// Whether the current directory holds `name` in any letter case: on a
/// system that tells case apart, a twin the run skips is still the board's.
bool here_in_any_case(FileSystem& files, std::string_view name) {
  // The exact name is looked up first, so the directory is listed only when that finds nothing.
  if (file_facts_of(files, name).kind != EntryKind::missing) return true;
  std::vector<std::string> names;
  // Where the directory can't be listed, the exact look above is the whole answer.
  if (!list_names(files, "", names)) return false;
  for (const std::string& entry : names)
    if (same_ignoring_case(entry, name)) return true;
  return false;
}

/// What setup finds where it would write a file.
struct Found {
  // Callers write on none and on cut_short, and keep on board_own, so a doubtful case has to come
  // out as board_own.
  enum class Kind {
    none,
    /// What a write cut short leaves: an empty file, or a leading part of
    /// the very bytes it writes that ends within a line. Nothing is lost by
    /// writing it whole. One that ends with a whole line is kept: deleting
    /// the last lines of DAYGEM.HOL in an editor makes that.
    cut_short,
    board_own,  // anything else, kept as it is
  };
  Kind kind = Kind::none;
  std::size_t size = 0;  // of a file cut short
};

// Compares what is on disk with the `bytes` about to be written. With bytes "AB\r\nCD\r\n", a file
// "AB\r\nC" ends within a line and is cut_short; "AB\r\n" ends with a whole line, and "AB" just
// lacks its line end, so both are board_own.
Found find_file(FileSystem& files, const std::string& name, std::string_view bytes) {
  if (!here_in_any_case(files, name)) return {};
  // These facts are of the exact name. Where just a twin in another letter case is there, the kind
  // is missing, not regular, and the twin comes out as board_own.
  FileFacts facts = file_facts_of(files, name);
  // A file as long as `bytes` or longer can't be a leading part of them. This also keeps a file
  // that is already whole and equal, so a second run doesn't write it again.
  if (facts.fault != FileFault::none || facts.kind != EntryKind::regular || facts.size >= bytes.size())
    return {Found::Kind::board_own};
  // The length is tested again on what was really read, as the file may have changed since the
  // look above. It also keeps bytes[size] below within range.
  std::optional<std::string> start = file_start(files, name, bytes.size());
  if (!start || start->size() >= bytes.size() || !bytes.starts_with(*start)) return {Found::Kind::board_own};
  const std::size_t size = start->size();
  // An empty file has no last byte to look at, so size 0 is decided first. A cut between '\r' and
  // '\n' counts as within a line: the last byte is no '\n' and the next one no '\r'.
  const bool within_a_line = size == 0 || (bytes[size - 1] != '\n' && bytes[size] != '\r');
  return {within_a_line ? Found::Kind::cut_short : Found::Kind::board_own, size};
}

/// The line that says a file cut short is taken as not there.
std::string cut_short_words(const std::string& name, const Found& found, std::size_t whole) {
  // With 5 of 8 bytes there, the line reads "NAME was cut short, 5 of its 8 bytes, as a write
  // stopped part way leaves it: taken as not there."
  std::string state = found.size == 0
                          ? "empty"
                          : "cut short, " + std::to_string(found.size) + " of its " + std::to_string(whole) + " bytes";
  return name + " was " + state + ", as a write stopped part way leaves it: taken as not there.";
}

/// Which calendar DayGem writes a file is, byte for byte: only such a file
/// holds nothing of the board's own, and --write-calendar may replace it.
struct WrittenCalendar {
  // To be tested before `country`, which is null both for the table's lines and for a file that
  // DayGem did not write.
  bool written = false;
  const CountryCalendar* country = nullptr;  // none: the table's lines
  // The file's content as it was compared, filled only when `written` is true; replace_written
  // keeps these bytes as the old calendar.
  std::string bytes{};
};

// Compares the file with the table's text and then with each country's. One changed byte makes it
// the board's own, and so does a fault or an entry that is no regular file.
WrittenCalendar written_calendar(FileSystem& files, const std::string& name) {
  FileFacts facts = file_facts_of(files, name);
  if (facts.fault != FileFault::none || facts.kind != EntryKind::regular) return {};
  const std::string table = own_dates_file_text();
  bool sized = facts.size == table.size();
  // The size is held against each known text first, so a file that can match none of them is not
  // read.
  for (const CountryCalendar& calendar : country_calendars()) sized = sized || facts.size == calendar.text.size();
  if (!sized) return {};
  // One byte more than the size is asked for: a file that grew since the look then comes back
  // longer, and doesn't pass for a calendar on its leading part alone.
  std::optional<std::string> bytes = file_start(files, name, facts.size + 1);
  if (!bytes) return {};
  if (*bytes == table) return {true, nullptr, std::move(*bytes)};
  for (const CountryCalendar& calendar : country_calendars())
    if (*bytes == calendar.text) return {true, &calendar, std::move(*bytes)};
  return {};
}

/// "the calendar of Sweden", or the table's lines.
std::string calendar_words(const CountryCalendar* country) {
  if (country) return "the calendar of " + std::string(country->country);
  return std::to_string(moving_holidays().size()) + " holidays of the table, each on its own day";
}

/// The same, as a file holds them.
std::string written_words(const CountryCalendar* country) {
  if (country) return calendar_words(country);
  return "the lines for the table's " + std::to_string(moving_holidays().size()) + " moving holidays";
}

/// A file DayGem wrote that is there.
std::string as_written(const CountryCalendar* country) {
  // Gives "the calendar of Sweden as DayGem wrote it" for a country, and "the lines for the
  // table's N moving holidays as DayGem wrote them" for the table.
  return written_words(country) + " as DayGem wrote " + (country ? "it" : "them");
}

// Compares addresses, not contents: `country` has to be null or point into the list that
// country_calendars() gives, as written_calendar's pointer does. A copy of an entry would count as
// another calendar.
bool same_calendar(const WrittenCalendar& written, const CountryCalendar* country) {
  return written.written && written.country == country;
}

// There is one such name, so a second replacement writes over the calendar kept by the first.
constexpr const char* old_holiday_file_name = "DAYGEM.HOL.OLD";

/// Puts `text`, the calendar `country` (none: the table's), in place of a
/// DAYGEM.HOL that DayGem wrote as `found` holds it, which is kept as
/// DAYGEM.HOL.OLD first: a kill between the two leaves the old calendar in
/// force, and a second try goes on. An .OLD of the board's own is never
/// replaced. Returns the exit status.
int replace_written(Console& console, FileSystem& files, const WrittenCalendar& found, const CountryCalendar* country,
                    std::string_view text) {
  const std::string name = holiday_file_name;
  const std::string old = old_holiday_file_name;
  // An .OLD that is itself a calendar DayGem wrote may be overwritten, which is what lets a second
  // try pass after the first stopped between the two writes. One under another letter case is
  // found by the first test, and where the system tells case apart it fails the second, so it
  // blocks the change.
  if (here_in_any_case(files, old) && !written_calendar(files, old).written) {
    print_wrapped(console,
                  name + " holds " + as_written(found.country) + ", but " + old +
                      ", where it would be kept, is here and is not a calendar DayGem wrote: daygem-check changed "
                      "nothing. Move " +
                      old + " aside and run it again.",
                  0, colour::problem);
    return 1;
  }
  // The order of the pairs is the order of the writes. What goes to .OLD is the content read when
  // the calendar was recognised, not a fresh read.
  for (const auto& [file, bytes] : {std::pair{old, std::string_view(found.bytes)}, std::pair{name, text}}) {
    // A failure to write .OLD returns before the holiday file is touched.
    if (FileFault fault = write_whole_file(files, file, bytes); fault != FileFault::none) {
      print_wrapped(
          console,
          "daygem-check: can't write " + file + ": " + write_fault_words(fault) + "; " + name + " is as it was.", 0,
          colour::problem);
      return 1;
    }
  }
  print_wrapped(console, "Wrote " + name + ": " + written_words(country) + ", in place of " +
                             as_written(found.country) + ", now " + old +
                             ". daygem-check --plan YEAR shows the dates.");
  return 0;
}

void print_lines(Console& console, const std::vector<const TableHoliday*>& entries) {
  for (const TableHoliday* entry : entries) console.print_line("  " + own_date_file_line(*entry));
}

/// The default screen of a new board: a clear line 1, which the stamp keeps
/// whole, then a greeting.
std::string default_screen(const std::string& board_name, char separator) {
  std::string text = "\x1b[0m\x1b[2J\r\n";
  text += "\r\n\x1b[1;36m  Welcome to " + board_name + "!\x1b[0m\r\n\r\n";
  text += "\x1b[37m  This is DAYGEM.BBS, the default screen. The sysop has yet to draw\r\n";
  text += "  this board's own screens in " + std::string(screen_dir) + separator + ".\x1b[0m\r\n\r\n";
  return text;
}

/// The default screen in the colour codes of the board's software: line 1 a
/// short header the stamp keeps whole, then a greeting.
std::string package_screen(const BoardPackage& package, const std::string& board_name, char separator) {
  std::string header, bright, plain;
  switch (package.colours) {
    case CodeFamily::ansi: header = "\x1b[0m", bright = "\x1b[1;36m", plain = "\x1b[0m"; break;
    case CodeFamily::synchronet: header = "\x01n\x01l", bright = "\x01h\x01c", plain = "\x01n"; break;
    case CodeFamily::pipe: header = "|07", bright = "|11", plain = "|07"; break;
    case CodeFamily::wwiv:
      // The literals are split because a hex escape takes in the hex digits that follow it:
      // "\x030" would be the single character 0x30, not the byte 3 and then a '0'.
      header =
          "\x03"
          "0",
      bright =
          "\x03"
          "1",
      plain =
          "\x03"
          "0";
      break;
    case CodeFamily::pcboard: header = "@X07@CLS@", bright = "@X0B", plain = "@X07"; break;
    case CodeFamily::wildcat: header = "@07@", bright = "@0B@", plain = "@07@"; break;
  }
  std::string text = header + "\r\n\r\n" + bright + "  Welcome to " + board_name + "!" + plain + "\r\n\r\n";
  text += "  This is DAYGEM.BBS, the default screen. The sysop has yet to draw\r\n";
  text += "  this board's own screens in " + std::string(screen_dir) + separator + ".\r\n\r\n";
  return text;
}

/// The largest screen of the board's own that --init takes as the default screen.
constexpr std::size_t max_taken_screen = 1 << 20;

/// The board's own screen `name`, as --init takes it.
struct OwnScreen {
  // Empty bytes alone do not mean trouble: `failed` tells a screen that could not be read from one
  // that is not there or not fit to take.
  std::optional<std::string> bytes;  // none: not there, or not a screen to take
  bool failed = false;               // it is there, and could not be looked at or read
};

// Splits the outcomes in two: a fault in the look or in the read sets `failed`, which stops --init
// from finishing, while a missing, empty or too large file gives neither bytes nor failure, and
// the built default stands in.
OwnScreen board_screen(FileSystem& files, const std::string& name) {
  FileFacts facts = file_facts_of(files, name);
  if (facts.fault != FileFault::none) return {std::nullopt, true};
  if (facts.kind != EntryKind::regular || facts.size == 0 || facts.size > max_taken_screen) return {};
  std::optional<std::string> bytes = file_start(files, name, max_taken_screen);
  // The file was there a moment ago, so a read that gives nothing is a failure here, not an
  // absence.
  return {bytes, !bytes};
}

/// `layout` ('/' between names) with the system's own separator.
std::string with_separator(std::string_view layout, char separator) {
  std::string text(layout);
  std::replace(text.begin(), text.end(), '/', separator);
  return text;
}

/// A step of --init: what it made, what it kept, what failed.
class Steps {
 public:
  // Keeps a reference, so `files` has to outlive the Steps. Nothing is printed from here: each
  // step adds a finding, and init_board prints them together at the end.
  explicit Steps(FileSystem& files) : files_(files) {}

  /// False where no directory is there when it ends.
  /// `shown`: the name as DAYGEM.CFG writes it, with its separator.
  bool directory(const std::string& name, const std::string& shown, std::string_view what) {
    // `name` goes to the file system and `shown` into the words, as one has no separator at its
    // end and the other does.
    FileFacts facts = file_facts_of(files_, name);
    if (facts.kind == EntryKind::directory) return kept(shown, what);
    // Something of that name that is no directory is in the way. It is reported and left, since
    // making room would mean removing what the board owns.
    if (facts.kind != EntryKind::missing) {
      failed(name, name + " is " + std::string(kind_words(facts.kind)) + ", not a directory: it can't be " +
                       std::string(what) + ", and --init leaves it as it is.");
      return false;
    }
    if (FileFault fault = make_board_directory(files_, name); fault != FileFault::none) {
      failed(name, "can't make " + shown + ", " + std::string(what) + ": " + write_fault_words(fault) + ".");
      return false;
    }
    findings_.push_back(
        {Severity::ok, FindingKind::setup_made, name, {}, "made " + shown + ", " + std::string(what) + "."});
    return true;
  }

  /// False where no file is there when it ends, or only a part of one.
  /// `kept_what`: what a file of that name that is kept is, where not `what`.
  bool file(const std::string& name, std::string_view bytes, const std::string& what,
            const std::function<std::string()>& kept_what = {}) {
    // The two answers that lead to a write share the code below; a cut-short file adds a note
    // first and then goes on to it.
    Found found = find_file(files_, name, bytes);
    // `kept_what` is called just on this path, so a caller can have it read the file on disk to
    // describe it without paying for that when the file is written.
    if (found.kind == Found::Kind::board_own) return kept(name, kept_what ? kept_what() : what);
    if (found.kind == Found::Kind::cut_short)
      findings_.push_back(
          {Severity::note, FindingKind::setup_cut_short, name, {}, cut_short_words(name, found, bytes.size())});
    if (FileFault fault = write_whole_file(files_, name, bytes); fault != FileFault::none) {
      failed(name, "can't write " + name + ": " + write_fault_words(fault) + ".");
      return false;
    }
    findings_.push_back({Severity::ok, FindingKind::setup_wrote, name, {}, "wrote " + name + ": " + what + "."});
    return true;
  }

  // The name is empty because the note belongs to no single file.
  void note(std::string text) {
    findings_.push_back({Severity::note, FindingKind::setup_note, "", {}, std::move(text)});
  }
  void problem(const std::string& name, std::string text) { failed(name, std::move(text)); }
  const Findings& findings() const { return findings_; }
  // Kept files and notes do not count against it; one finding of Severity::problem does.
  // init_board takes its exit status from this.
  bool whole() const { return count(findings_, Severity::problem) == 0; }

 private:
  // Returns true so that directory() and file() can end with it: a thing kept is there just as one
  // newly made is.
  bool kept(const std::string& name, std::string_view what) {
    findings_.push_back({Severity::note,
                         FindingKind::setup_kept,
                         name,
                         {},
                         "kept " + name + ", " + std::string(what) + ", which was here already."});
    return true;
  }
  void failed(const std::string& name, std::string text) {
    findings_.push_back({Severity::problem, FindingKind::setup_failed, name, {}, std::move(text)});
  }

  FileSystem& files_;
  Findings findings_;
};

}  // namespace

// Writes the table's own lines as the holiday file. In turn: nothing or a cut-short file is
// written, a country's calendar that DayGem wrote is replaced, and a file of the board's own is
// kept and compared line by line. Returns 0 when the file was written or lacks nothing, and 1 when
// a write failed, the file can't be read, or lines are left for the sysop to add.
int write_calendar(Console& console, FileSystem& files) {
  std::string name = holiday_file_name;
  const std::string text = own_dates_file_text();
  if (Found found = find_file(files, name, text); found.kind != Found::Kind::board_own) {
    if (found.kind == Found::Kind::cut_short) print_wrapped(console, cut_short_words(name, found, text.size()));
    if (FileFault fault = write_whole_file(files, name, text); fault != FileFault::none) {
      print_wrapped(console, "daygem-check: can't write " + name + ": " + write_fault_words(fault) + ".", 0,
                    colour::problem);
      return 1;
    }
    print_wrapped(console, "Wrote " + name + ": a line for each of the " + std::to_string(moving_holidays().size()) +
                               " holidays of the table that move, putting each on its own day in every year. "
                               "daygem-check --plan YEAR shows the dates; delete a line to keep the table's date.");
    return 0;
  }
  // A file that is already the table's text fails the second test and goes on to the comparison
  // below, so it is neither rewritten nor copied to .OLD.
  if (WrittenCalendar found = written_calendar(files, name); found.written && !same_calendar(found, nullptr))
    return replace_written(console, files, found, nullptr, text);
  HolidayFile file = read_holiday_file(files);
  // Without a reading there is nothing to compare with, so the full set of lines is shown instead
  // of the missing ones.
  if (file.state != HolidayFile::State::read) {
    print_wrapped(console, name + " is here, but the run does not read it (daygem-check tells why), and " +
                               "daygem-check keeps it. Mend it, or move it aside and run daygem-check " +
                               "--write-calendar again; a " + name + " that puts the table's holidays on their own " +
                               "days holds these lines:");
    print_lines(console, moving_holidays());
    return 1;
  }
  // Only the holidays that the board's file says nothing about; a line of the board's own for a
  // holiday counts as handled, whatever it says.
  std::vector<const TableHoliday*> lacking = unhandled_holidays(file);
  if (lacking.empty()) {
    print_wrapped(console, name + " is here and has a line for each holiday of the table that moves: nothing to add.");
    return 0;
  }
  bool one = lacking.size() == 1;
  print_wrapped(console,
                name + " is here, not as DayGem wrote it, and daygem-check keeps it. It has no line for " +
                    (one ? "1 holiday of the table that moves, which keeps its"
                         : std::to_string(lacking.size()) + " holidays of the table that move, which keep their") +
                    " 1992 date" + (one ? "" : "s") + ". To put " + (one ? "it" : "them") + " on " +
                    (one ? "its own day" : "their own days") + ", add " + (one ? "this line" : "these lines") + " to " +
                    name + " in an editor (a line for a holiday you keep on its table date can stay out):");
  print_lines(console, lacking);
  // Nothing went wrong here, but the status is 1 because the calendar asked for is not in force
  // until the sysop adds the lines.
  return 1;
}

namespace {

/// The lines of a calendar's text as it writes them, comments and all, by number.
std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines{""};  // numbered from 1
  while (!text.empty()) {
    // find gives npos when the last line has no '\n'; the minimum turns that into the rest of the
    // text.
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // Skips the '\n' too, held to the text's size because a last line without one has nothing
    // after it to skip.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace

// Takes the same turns as write_calendar, with one more comparison for a kept file: lines for
// holidays that the country lacks. `calendar` has to be an entry of country_calendars() itself, as
// same_calendar goes by its address.
int write_country_calendar(Console& console, FileSystem& files, const CountryCalendar& calendar) {
  std::string name = holiday_file_name;
  std::string country(calendar.country);
  // The calendar's own text goes through a reader of holiday files, which gives the codes and line
  // numbers that the comparison with the board's file below works on.
  HolidayFile ours = read_holiday_text(calendar.text);
  if (Found found = find_file(files, name, calendar.text); found.kind != Found::Kind::board_own) {
    if (found.kind == Found::Kind::cut_short)
      print_wrapped(console, cut_short_words(name, found, calendar.text.size()));
    if (FileFault fault = write_whole_file(files, name, calendar.text); fault != FileFault::none) {
      print_wrapped(console, "daygem-check: can't write " + name + ": " + write_fault_words(fault) + ".", 0,
                    colour::problem);
      return 1;
    }
    print_wrapped(console, "Wrote " + name + ": the calendar of " + country + ", " +
                               std::to_string(ours.holidays.size()) +
                               " holiday lines, each on its own day in every year, in place of the built-in table. "
                               "daygem-check --plan YEAR shows the dates; delete a line to drop a holiday.");
    return 0;
  }
  if (WrittenCalendar found = written_calendar(files, name); found.written && !same_calendar(found, &calendar))
    return replace_written(console, files, found, &calendar, calendar.text);
  std::vector<std::string> lines = text_lines(calendar.text);
  HolidayFile board = read_holiday_file(files);
  if (board.state != HolidayFile::State::read) {
    print_wrapped(console, name + " is here, but the run does not read it (daygem-check tells why), and " +
                               "daygem-check keeps it. Mend it, or move it aside and run daygem-check " +
                               "--write-calendar " + std::string(calendar.code) + " again; the calendar of " + country +
                               " holds these lines:");
    // Shows the lines as the calendar's text has them, looked up by number, so that they can be
    // copied into the file as they stand.
    if (ours.table_off()) console.print_line("  " + lines[ours.table_off_line]);
    for (const HolidayLine& line : ours.holidays) console.print_line("  " + lines[line.line]);
    return 1;
  }
  std::vector<std::string> lacking;
  bool table_lacking = ours.table_off() && !board.table_off();
  // Put in first, so TABLE OFF heads the printed list. It is asked for only if the calendar has it
  // and the board's file does not.
  if (table_lacking) lacking.push_back(lines[ours.table_off_line]);
  for (const HolidayLine& line : ours.holidays)
    if (!file_handles(board, line.code)) lacking.push_back(lines[line.line]);
  // The board's lines for holidays the country lacks: with TABLE OFF they
  // are the file's alone, and would keep a US day on this board.
  std::vector<std::string> foreign;
  // The reading above gives codes and line numbers but not the lines' text, so the file is read a
  // second time to quote the sysop's lines word for word.
  std::optional<std::string> board_text = file_start(files, name, max_holiday_file);
  std::vector<std::string> board_lines = text_lines(board_text ? *board_text : "");
  // Lines marked off are passed over, as they date no holiday. The line number is held against the
  // second read, which may be shorter than the first if the file changed in between; without that
  // test the index could run past the end.
  for (const HolidayLine& line : board.holidays)
    if (!line.off && !file_handles(ours, line.code) && line.line < static_cast<int>(board_lines.size()))
      foreign.push_back(std::to_string(line.line) + ": " + board_lines[line.line]);
  if (lacking.empty() && foreign.empty()) {
    print_wrapped(
        console, name + " is here and has a line for each holiday of the calendar of " + country + ": nothing to add.");
    return 0;
  }
  auto count_words = [](std::size_t n) { return n == 1 ? std::string("1 line") : std::to_string(n) + " lines"; };
  std::string text = name + " is here, not as DayGem wrote it, and daygem-check keeps it and changed nothing.";
  if (!lacking.empty()) {
    bool one = lacking.size() == 1;
    text += " It lacks " + count_words(lacking.size()) + " of the calendar of " + country;
    if (table_lacking)
      text += std::string(one ? ": " : ", among them ") + "TABLE OFF, which switches the built-in table off";
    text += std::string(". To add ") + (one ? "it" : "them") + ", put " + (one ? "this line" : "these lines") + " in " +
            name + " in an editor:";
  }
  // Printed here only together with the lacking lines. If there are none, `text` still holds just
  // its opening sentence, and the block below prints it ahead of its own words, so the sysop sees
  // that sentence once either way.
  if (!lacking.empty()) print_wrapped(console, text);
  for (const std::string& line : lacking) console.print_line("  " + line);
  if (!foreign.empty()) {
    bool one = foreign.size() == 1;
    std::string words = std::string(one ? "Its line " : "Its lines ") + "below " +
                        (one ? "dates a holiday" : "date holidays") + " the calendar of " + country +
                        " lacks: to make it that calendar, remove " + (one ? "it" : "them") +
                        ", keeping any that is a day of the board's own:";
    print_wrapped(console, lacking.empty() ? text + " " + words : words);
    for (const std::string& line : foreign) console.print_line("  line " + line);
  }
  return 1;
}

// Tries the layouts in the package's order and returns the first that is a directory. A fault ends
// the search at once, with the layout that met it and the words for it, even if a later layout
// might be there. Three empty strings mean that none was found.
LayoutSearch package_layout(FileSystem& files, const BoardPackage& package) {
  for (std::string_view layout : package.layouts) {
    FileFacts facts = file_facts_of(files, layout);
    // A directory on the way that is missing is the layout missing, not a fault.
    if (facts.fault != FileFault::none && facts.fault != FileFault::dir_missing)
      return {"", std::string(layout), write_fault_words(facts.fault)};
    if (facts.kind == EntryKind::directory) return {std::string(layout), "", ""};
  }
  return {};
}

std::string missing_layout_words(const BoardPackage& package) {
  std::string looked;
  // Joins the names for the sentence: layouts A and B give "A or B".
  for (std::string_view layout : package.layouts) looked += (looked.empty() ? "" : " or ") + std::string(layout);
  return "--init --for " + std::string(package.option) + " looks here for " + std::string(package.title) +
         "'s display file, " + std::string(package.display_file) + ", in " + looked +
         ", and finds no such directory: run it in " + std::string(package.title) + "'s own directory";
}

// Returns two strings in either form, and the caller indexes them. For Windows they are the
// check's line and the run's; otherwise the crontab line and a systemd Environment line, which is
// empty when `also` is.
std::vector<std::string> scheduled_job_lines(const std::vector<std::string>& also, bool windows) {
  std::string options;
  // Each option brings its own leading space, so the string can be put straight after a command,
  // and is empty without forms. The Environment line drops the first space: " --also ANS" becomes
  // "DAYGEM_OPTIONS=--also ANS".
  for (const std::string& extension : also) options += " --also " + extension;
  if (windows)
    return {"daygem-check.exe --quiet" + options + " >> DAYGEM.LOG 2>&1",
            "daygem.exe" + options + " >> DAYGEM.LOG 2>&1"};
  const std::string check = "/usr/bin/daygem-check --quiet" + options;
  const std::string run = "/usr/bin/daygem" + options;
  // Runs at 00:05 as user bbs. The && chain gives up before the braces if the program can't be run
  // or the board directory can't be entered, and the log's relative name counts from that
  // directory, as the cd comes first. The check's status is held in s, so daygem runs whatever the
  // check found and the job still ends with the check's status.
  return {
      "5 0 * * *  bbs  [ -x /usr/bin/daygem ] && . /etc/default/daygem && cd \"$DAYGEM_BOARD\" && { echo \"==== $(date -Is)\"; " +
          check + "; s=$?; " + run + "; exit $s; } >>daygem.log 2>&1",
      options.empty() ? "" : "Environment=\"DAYGEM_OPTIONS=" + options.substr(1) + "\""};
}

// Sets up a board in the current directory, for a software package if `names` has one. The config
// guards the start: nothing is written before it has been looked at. Returns 0 when each step left
// its file or directory in place, otherwise 1, and what was made stays for the next try.
int init_board(Console& console, FileSystem& files, const NewBoard& names) {
  // The separator the system's own names take; both work on both.
  char separator = has_drive_letters(files) ? '\\' : '/';
  const BoardPackage* package = names.package;
  std::string screens = std::string(screen_dir) + separator;
  // A file name is put straight after this below, so names.layout has to end with '/' already.
  std::string display = package ? with_separator(names.layout, separator) : std::string(display_dir) + separator;
  std::string display_name = package ? std::string(package->display_file) : display_file;
  std::string board_name = names.board_name.empty() ? board_placeholder : names.board_name;
  std::string sysop_name = names.sysop_name.empty() ? sysop_placeholder : names.sysop_name;
  // By line: 1 the board, 2 the sysop, 3 the display file, 4 the screen directory, 5 the display
  // directory, 6 the count of ordinary screens, here 1, and 7 that one screen's name.
  std::string config = board_name + "\r\n" + sysop_name + "\r\n" + display_name + "\r\n" + screens + "\r\n" + display +
                       "\r\n1\r\n" + default_screen_name + "\r\n";
  // A config cut short does not stop the setup, but it is known as such only against the text
  // built from this call's names: after a run with another board name, the same leftover counts as
  // the board's own.
  if (find_file(files, config_file_name, config).kind == Found::Kind::board_own) {
    std::string text = std::string(config_file_name) +
                       " is here already: --init sets up a new board only, and changed "
                       "nothing. daygem-check checks this one; daygem-check "
                       "--write-calendar XX writes the calendar of country XX as " +
                       holiday_file_name + ", in place of one that DayGem wrote.";
    // Adds a way out for a config that --init itself can't finish, such as a leftover from other
    // names; a config that reads well gets no such hint.
    if (int error = read_config_for_check(files).error; error != 0)
      text += " The run can't read this " + std::string(config_file_name) + " whole (" +
              unbroken("ERROR # " + std::to_string(error)) +
              "): where it is what an earlier --init left, move it aside and run daygem-check --init again.";
    print_wrapped(console, text, 0, colour::problem);
    return 1;
  }

  // The board's own screen and its forms become the default screen and its
  // forms: the run replaces them each night, and this keeps what they showed.
  Steps steps(files);
  std::string fallback = package ? package_screen(*package, board_name, separator)
                                 : default_screen(board_name, separator);
  std::string fallback_what = "the default screen, shown until there are others";
  std::vector<std::string> forms;  // the forms the board has, in its letter case
  bool board_read = true;
  // Reads one of the board's screens. A failure is recorded and clears board_read, which later
  // holds back the screen directory and the config; a file that is no screen to take gives empty
  // bytes and leaves board_read as it is.
  auto take = [&](const std::string& name) {
    OwnScreen own = board_screen(files, name);
    if (own.failed) {
      steps.problem(name, "can't read " + name + ", the board's own screen, to keep it in " + screens + ".");
      board_read = false;
    }
    return own.bytes;
  };
  // Runs in step with `forms`: entry i belongs to forms[i]. It is empty where the form is there
  // but is not a screen to take, and the default screen's bytes are then written for that form.
  std::vector<std::optional<std::string>> form_bytes;
  if (package) {
    if (std::optional<std::string> own = take(display + display_name)) {
      // Replaces the generated greeting before the forms are written, so a form without bytes of
      // its own gets this screen too.
      fallback = *own;
      fallback_what = "the default screen, " + display + display_name + " as it was";
    }
    for (std::string_view form : package->forms) {
      std::string name = display + sibling_name(display_name, form);
      FileFacts facts = file_facts_of(files, name);
      if (facts.fault != FileFault::none) {
        steps.problem(name, "can't look at " + name + ", a form of the board's own screen.");
        // The loop goes on after a failure, so that one run names each form that has trouble.
        board_read = false;
      } else if (facts.kind == EntryKind::regular) {
        forms.emplace_back(form);
        form_bytes.push_back(take(name));
      }
    }
  }

  // With a failed read the screen directory is not made and nothing is written into it, so a
  // default screen can't take the place of one the board has but could not be read.
  bool screens_there = board_read && steps.directory(screen_dir, screens, "the screen directory");
  bool fallback_there = screens_there && steps.file(screens + default_screen_name, fallback, fallback_what);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    std::string board_form = display + sibling_name(display_name, forms[i]);
    // The && skips the remaining forms once one has failed. The copy's name takes the form in
    // upper case, while board_form keeps the letter case that the package lists.
    fallback_there = fallback_there && steps.file(screens + sibling_name(default_screen_name, upper_case(forms[i])),
                                                  form_bytes[i] ? *form_bytes[i] : fallback,
                                                  "its form for --also " + forms[i] + ", " + board_form + " as it was");
  }
  // For a package the display directory belongs to its own software and is not made here; what
  // counts is that its screens could be read.
  bool display_there = package ? board_read : steps.directory(display_dir, display, "the display directory");
  const CountryCalendar* country = names.calendar;
  std::string calendar_what = calendar_words(country);
  if (country) calendar_what += " in place of the built-in table";
  // Tried even if the steps above failed, as the calendar depends on none of them. The lambda runs
  // only when a file is kept, and tells the board's own calendar from one DayGem wrote.
  bool calendar_there = steps.file(holiday_file_name, country ? country->text : own_dates_file_text(), calendar_what,
                                   [&]() -> std::string {
                                     WrittenCalendar there = written_calendar(files, holiday_file_name);
                                     if (!there.written) return "the board's own calendar";
                                     std::string words = as_written(there.country);
                                     // The hint to switch is given only when a country was asked
                                     // for and the kept calendar is another one that DayGem wrote,
                                     // the case that --write-calendar may replace.
                                     if (country && !same_calendar(there, country))
                                       words += " (daygem-check --write-calendar " + std::string(country->code) +
                                                " puts " + calendar_words(country) + " in its place)";
                                     return words;
                                   });
  // Written last, and only once the rest is whole: while it is missing, a
  // second --init finishes what the first could not.
  if (screens_there && fallback_there && display_there && calendar_there) {
    // The result is not needed here: a failed write adds a problem, and whole() below sees it.
    steps.file(config_file_name, config,
               "the board " + board_name + ", its sysop " + sysop_name + ", the display file " + display +
                   display_name + ", and " + default_screen_name + " for ordinary days");
  } else {
    steps.note("left " + std::string(config_file_name) + " unwritten, as it comes last, once the rest is whole.");
  }

  print_heading(console, package ? "DayGem: a new board on " + std::string(package->title) + " in this directory"
                                 : std::string("DayGem: a new board in this directory"));
  console.print_line("");
  for (const Finding& finding : steps.findings()) print_finding(console, finding);
  console.print_line("");
  // The steps are listed before this test, so the sysop has seen which of them failed when this
  // message speaks of it.
  if (!steps.whole()) {
    print_wrapped(console,
                  "The board is not whole: mend what failed, then run daygem-check --init again; it keeps "
                  "what it made.",
                  0, colour::problem);
    return 1;
  }
  print_wrapped(console, "Next:");
  // Gathered first and numbered at the end, as the first entry depends on the names given.
  std::vector<std::string> next;
  if (names.board_name.empty() || names.sysop_name.empty())
    next.push_back("Write the board's name and the sysop's on lines 1 and 2 of " + std::string(config_file_name) +
                   " (or start afresh with --board NAME --sysop NAME).");
  next.push_back("Put the screens in " + screens +
                 ": one for each holiday, named by its code (XMAS.BBS, NEWY.BBS; "
                 "daygem-check --plan YEAR lists them), and those of ordinary days, named on lines 7 on of " +
                 config_file_name + " with their count on line 6.");
  if (package) {
    std::string set = display + display_name;
    // Names each file that the nightly run replaces: the display file and the forms found beside
    // it, such as "A, B, C" for two forms.
    for (const std::string& form : forms) set += ", " + display + sibling_name(display_name, form);
    std::string screens_forms;
    for (const std::string& form : forms)
      screens_forms += (screens_forms.empty() ? "" : ", ") + sibling_name("XMAS", upper_case(form));
    next.push_back("Each night daygem puts the day's screen in place of " + set + ", in " +
                   std::string(package->title) + "'s " + std::string(package->colour_words) +
                   (forms.empty() ? "" : "; each screen wants its forms beside it (" + screens_forms + ")") + ".");
  } else {
    next.push_back("Have the board show " + display + display_file +
                   ", or name its own display file on lines 3 and 5.");
  }
  next.push_back(
      std::string("Run daygem-check") +
      (package ? " (it names the board's own screens that show in place of " + display_name + " or beside it)" : "") +
      ", then daygem each night in this directory.");
  // Two spaces, one digit, a full stop and a space make the 5 columns that print_wrapped is given.
  // The list holds at most four entries, so the number stays one digit wide.
  for (std::size_t i = 0; i < next.size(); ++i) {
    console.print_text("  " + std::to_string(i + 1) + ". ");
    print_wrapped(console, next[i], 5);
  }
  if (package) {
    // The separator stands for the system here: a backslash means drive letters were found and
    // gives the Windows lines.
    std::vector<std::string> lines = scheduled_job_lines(forms, separator == '\\');
    console.print_line("");
    if (separator == '\\') {
      print_wrapped(console, "The nightly job: the two programs' lines of DAYGEM.BAT (README, On Windows),");
      for (const std::string& line : lines) console.print_line("  " + line);
    } else {
      std::string where = real_path_of(files, ".");
      // An example path, so that the lines below still show their full shape when the directory's
      // real path can't be had.
      if (where.empty()) where = "/srv/bbs";
      print_wrapped(console, "The nightly job (README, Scheduling on Linux), with DAYGEM_BOARD=" + unbroken(where) +
                                 " in /etc/default/daygem: the line of /etc/cron.d/daygem,");
      console.print_line("  " + lines[0]);
      // Quoted for the shell the operator pastes it into.
      std::string quoted = "'";
      // Within single quotes the shell takes each character as it is, except the quote itself. So
      // a quote closes the string, adds an escaped quote and opens it again: /srv/bob's becomes
      // '/srv/bob'\''s'.
      for (char c : where) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      quoted += "'";
      print_wrapped(console, "or a systemd timer:");
      console.print_line("  systemctl enable --now daygem@$(systemd-escape -p " + quoted + ").timer");
      // Empty when the board has no forms, as the service then needs no options.
      if (!lines[1].empty()) {
        print_wrapped(console, "with, under [Service] of systemctl edit daygem@$(systemd-escape -p " +
                                   unbroken(quoted) + ").service:");
        console.print_line("  " + lines[1]);
      }
    }
  }
  return 0;
}

}  // namespace daygem
