/*
 * Turns the own_date column of the built-in table into DAYGEM.HOL lines and into real days, and
 * tells which moving holidays a board's file leaves alone. The other list functions start from
 * moving_holidays: unhandled_holidays drops the entries the file names, and own_dates_file_text
 * writes them all out. The pointers refer to the table itself, not to the file passed in.
 */
#include "calendar/own_dates.h"

#include "calendar/date_rule.h"

namespace daygem {

std::vector<const TableHoliday*> moving_holidays() {
  std::vector<const TableHoliday*> moving;
  for (const TableHoliday& entry : holiday_table())
    if (!entry.own_date.empty()) moving.push_back(&entry);
  return moving;
}

std::string own_date_line(const TableHoliday& entry) {
  return std::string(entry.code) + " " + std::string(entry.own_date);
}

std::optional<std::chrono::year_month_day> own_day(const TableHoliday& entry, std::chrono::year year, Clock* zone) {
  std::size_t at = 0;
  std::string unused;
  std::optional<DateRule> rule = read_date_rule(entry.own_date, at, unused);
  // A rule that can't be read and a year without such a day both end as an empty result; the
  // reader's error text is dropped.
  std::optional<DaySpan> span = rule ? span_in(*rule, year, zone) : std::nullopt;
  if (!span) return std::nullopt;
  return std::chrono::year_month_day{span->first};
}

bool file_handles(const HolidayFile& file, std::string_view code) {
  // A line that turns the code off counts as much as one that dates it. The code must come in
  // upper case, as the lines hold theirs.
  for (const HolidayLine& line : file.holidays)
    if (line.code == code) return true;
  return false;
}

std::vector<const TableHoliday*> unhandled_holidays(const HolidayFile& file) {
  std::vector<const TableHoliday*> left;
  // With TABLE OFF none of the built-in dates count, so nothing is left to handle, even if the
  // file has no other line.
  if (file.table_off()) return left;
  for (const TableHoliday* entry : moving_holidays())
    if (!file_handles(file, entry->code)) left.push_back(entry);
  return left;
}

std::string own_date_file_line(const TableHoliday& entry) {
  std::string line = std::string(entry.code) + "  " + std::string(entry.own_date);
  // The comments line up, as a sysop reads the file in an editor.
  constexpr std::size_t comment_column = 22;
  // "KING  3 MON JAN" has 15 characters and gets 7 blanks. A text of 22 or more gets one blank;
  // without that case the unsigned subtraction would wrap round to a huge count.
  line += std::string(line.size() < comment_column ? comment_column - line.size() : 1, ' ');
  line += "; " + std::string(entry.name);
  if (entry.month_early) line += " (the table has it in August)";
  return line;
}

std::string own_dates_file_text() {
  std::string text =
      "; DAYGEM.HOL: this board's holiday dates, read by daygem each night.\r\n"
      "; The built-in table keeps 1992's dates in every year; each line below\r\n"
      "; puts one of its holidays on its own day instead (the seasons' on this\r\n"
      "; board's date of the equinox or solstice). Delete a line to keep\r\n"
      "; the table's date. A line is CODE WHEN [SCREEN ...]: CODE 12-01..12-24 is\r\n"
      "; a range, CODE OFF turns a holiday off, a new CODE adds one.\r\n"
      "\r\n";
  // The seasons last: an earlier line wins a shared day, and Father's Day
  // on the solstice is the one to show.
  auto season = [](const TableHoliday* entry) {
    return entry->own_date.starts_with("EQUINOX") || entry->own_date.starts_with("SOLSTICE");
  };
  // Two passes over the same list: the first writes what is no season, the second the seasons.
  // Each entry is written once, and each group stays in table order.
  for (bool seasons : {false, true})
    for (const TableHoliday* entry : moving_holidays())
      if (season(entry) == seasons) text += own_date_file_line(*entry) + "\r\n";
  return text;
}

}  // namespace daygem
