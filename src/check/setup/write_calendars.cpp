// --write-calendar: DAYGEM.HOL written where none is, put in place of one
// DayGem wrote, or the lines a board's own one lacks.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_file.h"
#include "calendar/own_dates.h"
#include "check/findings/words.h"
#include "check/model/board_probes.h"
#include "check/setup/board_setup.h"
#include "check/setup/setup_files.h"
#include "core/screen_config.h"

namespace daygem {

using namespace board_setup;

namespace {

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
  if (here_in_any_case(files, old) && !written_calendar(files, old).written) {
    print_wrapped(console,
                  name + " holds " + as_written(found) + ", but " + old +
                      ", where it would be kept, is here and is not a calendar DayGem wrote: daygem-check changed "
                      "nothing. Move " +
                      old + " aside and run it again.",
                  0, colour::problem);
    return 1;
  }
  for (const auto& [file, bytes] : {std::pair{old, std::string_view(found.bytes)}, std::pair{name, text}}) {
    if (FileFault fault = write_whole_file(files, file, bytes); fault != FileFault::none) {
      print_wrapped(
          console,
          "daygem-check: can't write " + file + ": " + write_fault_words(fault) + "; " + name + " is as it was.", 0,
          colour::problem);
      return 1;
    }
  }
  print_wrapped(console, "Wrote " + name + ": " + written_words(country) + ", in place of " + as_written(found) +
                             ", now " + old + ". daygem-check --plan YEAR shows the dates.");
  return 0;
}

void print_lines(Console& console, const std::vector<const TableHoliday*>& entries) {
  for (const TableHoliday* entry : entries) console.print_line("  " + own_date_file_line(*entry));
}

/// The lines of a calendar's text as it writes them, comments and all, by number.
std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines{""};  // numbered from 1
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

/// Writes `text` as DAYGEM.HOL where no file of the board's own is there,
/// saying what it wrote; none where one is there.
std::optional<int> write_where_none(Console& console, FileSystem& files, std::string_view text,
                                    const std::string& wrote) {
  const std::string name = holiday_file_name;
  Found found = find_file(files, name, text);
  if (found.kind == Found::Kind::board_own) return std::nullopt;
  if (found.kind == Found::Kind::cut_short) print_wrapped(console, cut_short_words(name, found, text.size()));
  if (FileFault fault = write_whole_file(files, name, text); fault != FileFault::none) {
    print_wrapped(console, "daygem-check: can't write " + name + ": " + write_fault_words(fault) + ".", 0,
                  colour::problem);
    return 1;
  }
  print_wrapped(console, "Wrote " + name + ": " + wrote);
  return 0;
}

}  // namespace

int write_calendar(Console& console, FileSystem& files) {
  std::string name = holiday_file_name;
  const std::string text = own_dates_file_text();
  if (std::optional<int> status = write_where_none(
          console, files, text,
          "a line for each of the " + std::to_string(moving_holidays().size()) +
              " holidays of the table that move, putting each on its own day in every year. "
              "daygem-check --plan YEAR shows the dates; delete a line to keep the table's date."))
    return *status;
  if (WrittenCalendar found = written_calendar(files, name); found.written && !same_calendar(found, nullptr))
    return replace_written(console, files, found, nullptr, text);
  HolidayFile file = read_holiday_file(files);
  if (file.state != HolidayFile::State::read) {
    print_wrapped(console, name + " is here, but the run does not read it (daygem-check tells why), and " +
                               "daygem-check keeps it. Mend it, or move it aside and run daygem-check " +
                               "--write-calendar again; a " + name + " that puts the table's holidays on their own " +
                               "days holds these lines:");
    print_lines(console, moving_holidays());
    return 1;
  }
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
  return 1;
}

namespace {

/// What a DAYGEM.HOL of the board's own and a country's calendar differ in.
struct CalendarDifference {
  std::vector<std::string> lacking;  // the calendar's lines the file lacks
  bool table_lacking = false;        // among them TABLE OFF
  std::vector<std::string> foreign;  // "N: line", the file's lines for holidays the calendar lacks
};

CalendarDifference difference(FileSystem& files, const HolidayFile& ours, const HolidayFile& board,
                              const std::vector<std::string>& lines) {
  CalendarDifference found;
  found.table_lacking = ours.table_off() && !board.table_off();
  if (found.table_lacking) found.lacking.push_back(lines[ours.table_off_line]);
  for (const HolidayLine& line : ours.holidays)
    if (!file_handles(board, line.code)) found.lacking.push_back(lines[line.line]);
  // The board's lines for holidays the country lacks: with TABLE OFF they
  // are the file's alone, and would keep a US day on this board.
  std::optional<std::string> board_text = file_start(files, holiday_file_name, max_holiday_file);
  std::vector<std::string> board_lines = text_lines(board_text ? *board_text : "");
  for (const HolidayLine& line : board.holidays)
    if (!line.off && !file_handles(ours, line.code) && line.line < static_cast<int>(board_lines.size()))
      found.foreign.push_back(std::to_string(line.line) + ": " + board_lines[line.line]);
  return found;
}

/// Says what the board's own file lacks and has more than the calendar.
void print_difference(Console& console, const std::string& country, const CalendarDifference& found) {
  const std::string name = holiday_file_name;
  const std::vector<std::string>& lacking = found.lacking;
  const std::vector<std::string>& foreign = found.foreign;
  auto count_words = [](std::size_t n) { return n == 1 ? std::string("1 line") : std::to_string(n) + " lines"; };
  std::string text = name + " is here, not as DayGem wrote it, and daygem-check keeps it and changed nothing.";
  if (!lacking.empty()) {
    bool one = lacking.size() == 1;
    text += " It lacks " + count_words(lacking.size()) + " of the calendar of " + country;
    if (found.table_lacking)
      text += std::string(one ? ": " : ", among them ") + "TABLE OFF, which switches the built-in table off";
    text += std::string(". To add ") + (one ? "it" : "them") + ", put " + (one ? "this line" : "these lines") + " in " +
            name + " in an editor:";
  }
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
}

}  // namespace

int write_country_calendar(Console& console, FileSystem& files, const CountryCalendar& calendar) {
  std::string name = holiday_file_name;
  std::string country(calendar.country);
  HolidayFile ours = read_holiday_text(calendar.text);
  bool bounded = std::any_of(ours.holidays.begin(), ours.holidays.end(),
                             [](const HolidayLine& line) { return line.date.bounded(); });
  if (std::optional<int> status = write_where_none(
          console, files, calendar.text,
          "the calendar of " + country + ", " + std::to_string(ours.holidays.size()) +
              " holiday lines, each on its own day in " + (bounded ? "the years it holds" : "every year") +
              ", in place of the built-in table. "
              "daygem-check --plan YEAR shows the dates; delete a line to drop a holiday."))
    return *status;
  if (WrittenCalendar found = written_calendar(files, name); found.written && !same_calendar(found, &calendar))
    return replace_written(console, files, found, &calendar, calendar.text);
  std::vector<std::string> lines = text_lines(calendar.text);
  HolidayFile board = read_holiday_file(files);
  if (board.state != HolidayFile::State::read) {
    print_wrapped(console, name + " is here, but the run does not read it (daygem-check tells why), and " +
                               "daygem-check keeps it. Mend it, or move it aside and run daygem-check " +
                               "--write-calendar " + std::string(calendar.code) + " again; the calendar of " + country +
                               " holds these lines:");
    if (ours.table_off()) console.print_line("  " + lines[ours.table_off_line]);
    for (const HolidayLine& line : ours.holidays) console.print_line("  " + lines[line.line]);
    return 1;
  }
  CalendarDifference found = difference(files, ours, board, lines);
  if (found.lacking.empty() && found.foreign.empty()) {
    print_wrapped(
        console, name + " is here and has a line for each holiday of the calendar of " + country + ": nothing to add.");
    return 0;
  }
  print_difference(console, country, found);
  return 1;
}

}  // namespace daygem
