#include "calendar/holiday_file.h"

#include <algorithm>
#include <map>
#include <memory>

#include "calendar/other_calendars.h"
#include "platform/whole_file.h"
#include "text/ascii.h"

namespace daygem {

namespace {

constexpr char ctrl_z = 0x1A;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_alnum(char c) {
  char upper = ascii_upper(c);
  return (c >= '0' && c <= '9') || (upper >= 'A' && upper <= 'Z');
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

/// The holiday's code, in upper case; false with `reason` when it is none.
bool read_code(std::string_view code, HolidayLine& holiday, std::string& reason) {
  for (char c : code)
    if (!is_alnum(c)) {
      reason = "the code " + std::string(code) + " holds " + std::string(1, c) + ": a code is 1 to 8 letters or digits";
      return false;
    }
  if (code.size() > max_code_length) {
    reason = "the code " + std::string(code) + " is longer than " + std::to_string(max_code_length) +
             " letters or digits";
    return false;
  }
  for (char c : code) holiday.code += ascii_upper(c);
  return true;
}

/// The blank-separated fields of a line, read in turn.
struct Fields {
  std::string_view text;
  std::size_t at = 0;

  void skip_blanks() {
    while (at < text.size() && is_blank(text[at])) ++at;
  }
  /// The next field; empty at the line's end.
  std::string_view next() {
    skip_blanks();
    std::size_t start = at;
    while (at < text.size() && !is_blank(text[at])) ++at;
    return text.substr(start, at - start);
  }
  /// OFF, in any case, as a field of its own at `at`.
  bool at_off() const {
    std::string_view word = text.substr(at, 3);
    return word.size() == 3 && ascii_upper(word[0]) == 'O' && ascii_upper(word[1]) == 'F' &&
           ascii_upper(word[2]) == 'F' && (at + 3 == text.size() || is_blank(text[at + 3]));
  }
};

/// The line before its comment, which goes into `holiday`; false with
/// `reason` for a control byte in it.
bool take_comment(std::string_view& text, HolidayLine& holiday, std::string& reason) {
  std::size_t semicolon = text.find(';');
  if (semicolon != std::string_view::npos) {
    holiday.comment = std::string(trimmed(text.substr(semicolon + 1)));
    text = text.substr(0, semicolon);
  }
  for (unsigned char c : text)
    if (is_control(c) && c != '\t') {
      reason = "the line holds a control byte, " + caret_text(c);
      return false;
    }
  return true;
}

DayOff day_off_of(std::string_view word) {
  const std::string upper = upper_case(word);
  return upper == "OBSERVED"     ? DayOff::observed
         : upper == "SUBSTITUTE" ? DayOff::substitute
         : upper == "DAYOFF"     ? DayOff::moved
                                 : DayOff::none;
}

/// SIGHTED, of a line that may take it; false with `reason` where it may not.
bool mark_sighted(HolidayLine& holiday, std::string& reason) {
  const DateRule& date = holiday.date;
  if (holiday.sighted) {
    reason = "a line takes one SIGHTED";
    return false;
  }
  if (!date.other_calendar() || !other_calendars()[date.first.calendar].sighted) {
    reason =
        "SIGHTED marks an Islamic date, whose month may start at the sighting of the new moon, as in 1 SHAWWAL SIGHTED, not " +
        holiday.date_text;
    return false;
  }
  holiday.sighted = true;
  return true;
}

/// SUBSTITUTE's weekdays, each a field of its own, where any follow it.
bool read_substitute_weekdays(Fields& fields, DayOffRule& day_off, std::string& reason) {
  for (;;) {
    const std::size_t before = fields.at;
    const std::string word = upper_case(fields.next());
    std::optional<std::chrono::weekday> on = weekday_named(word);
    if (!on) {
      fields.at = before;
      return true;
    }
    if (std::any_of(day_off.moves.begin(), day_off.moves.end(), [&](const WeekdayMove& m) { return m.on == *on; })) {
      reason = "SUBSTITUTE names " + word + " twice";
      return false;
    }
    day_off.moves.push_back({*on, 0});
  }
}

/// What follows the date: its years, MOVE, OBSERVED, SUBSTITUTE or DAYOFF,
/// and SIGHTED, in any order, then the screens.
bool read_screens(Fields& fields, HolidayLine& holiday, std::string& reason) {
  const DateRule& date = holiday.date;
  std::string_view screen;
  for (;;) {
    if (!read_year_span(fields.text, fields.at, holiday.date, reason)) return false;
    screen = fields.next();
    const std::string word = upper_case(screen);
    if (DayOff day_off = day_off_of(screen); day_off != DayOff::none) {
      if (date.is_range()) {
        reason = word + " gives a single day its day off, not the range " + holiday.date_text;
        return false;
      }
      if (holiday.day_off.kind != DayOff::none) {
        reason = "a line takes one of OBSERVED, SUBSTITUTE and DAYOFF";
        return false;
      }
      holiday.day_off.kind = day_off;
      if (day_off == DayOff::substitute && !read_substitute_weekdays(fields, holiday.day_off, reason)) return false;
      if (day_off == DayOff::moved && !read_weekday_moves(fields.text, fields.at, word, holiday.day_off.moves, reason))
        return false;
    } else if (word == "MOVE") {
      if (date.is_range()) {
        reason = "MOVE moves a single day, not the range " + holiday.date_text;
        return false;
      }
      if (!date.moves.empty()) {
        reason = "a line takes one MOVE";
        return false;
      }
      if (!read_weekday_moves(fields.text, fields.at, word, holiday.date.moves, reason)) return false;
      holiday.date_text += " MOVE " + weekday_moves_written(date.moves);
    } else if (word == "SIGHTED") {
      if (!mark_sighted(holiday, reason)) return false;
    } else {
      break;
    }
  }
  for (; !screen.empty(); screen = fields.next()) holiday.screens.emplace_back(screen);
  return true;
}

/// One line of the file; false with `reason` when it can't be read. A
/// blank or comment line gives a line without a code.
bool read_line(std::string_view text, HolidayLine& holiday, std::string& reason) {
  if (!take_comment(text, holiday, reason)) return false;
  Fields fields{text};
  std::string_view code = fields.next();
  if (code.empty()) return true;
  if (!read_code(code, holiday, reason)) return false;
  fields.skip_blanks();
  if (fields.at == text.size()) {
    reason = "a date (or OFF) must follow the code " + holiday.code;
    return false;
  }
  if (fields.at_off()) {
    holiday.off = true;
    fields.at += 3;
    if (!fields.next().empty()) {
      reason = "nothing but a comment may follow OFF";
      return false;
    }
    holiday.date_text = "OFF";
    return true;
  }
  const std::size_t date_start = fields.at;
  if (const std::size_t before = fields.at; upper_case(fields.next()) == "BETWEEN") {
    holiday.date.between = true;
    holiday.date_text = "BETWEEN";
    if (!read_screens(fields, holiday, reason)) return false;
    if (holiday.date.moves.empty() && holiday.day_off.kind == DayOff::none) return true;
    reason = "the days BETWEEN gives take no MOVE, OBSERVED, SUBSTITUTE or DAYOFF";
    return false;
  } else {
    fields.at = before;
  }
  std::optional<DateRule> date = read_date_rule(text, fields.at, reason);
  if (!date || !read_day_choice(text, fields.at, *date, reason)) return false;
  holiday.date = *date;
  holiday.date_text = std::string(text.substr(date_start, fields.at - date_start));
  return read_screens(fields, holiday, reason);
}

/// Each UNLESS's code's dates, from the first lines of that code: those
/// of another code only, each as its line gives it without its own UNLESS.
void give_unless_their_dates(HolidayFile& file) {
  std::map<std::string, std::shared_ptr<std::vector<DateRule>>> dates;  // by code
  for (const HolidayLine& line : file.holidays)
    if (line.date.choice && line.date.choice->kind == DayChoice::Kind::unless_code) dates[line.date.choice->code];
  if (dates.empty()) return;
  for (const HolidayLine& line : file.holidays) {
    auto wanted = dates.find(line.code);
    if (line.off || wanted == dates.end()) continue;
    if (!wanted->second) wanted->second = std::make_shared<std::vector<DateRule>>();
    if (wanted->second->size() == max_unless_lines) continue;
    DateRule own = line.date;
    if (own.choice) own.choice->code_dates = nullptr;
    wanted->second->push_back(std::move(own));
  }
  for (HolidayLine& line : file.holidays) {
    std::optional<DayChoice>& choice = line.date.choice;
    if (choice && choice->kind == DayChoice::Kind::unless_code && choice->code != line.code)
      choice->code_dates = dates[choice->code];
  }
}

}  // namespace

HolidayFile read_holiday_text(std::string_view bytes) {
  HolidayFile file;
  file.state = HolidayFile::State::read;
  if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  bytes = bytes.substr(0, bytes.find(ctrl_z));
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    start = end + 1;
    HolidayLine holiday;
    holiday.line = ++file.lines;
    if (constexpr std::string_view names = "; DAYGEM.HOL: the holidays of ";
        holiday.line == 1 && text.starts_with(names)) {
      std::string_view rest = text.substr(names.size());
      if (std::size_t comma = rest.find(','); comma != std::string_view::npos) file.country = rest.substr(0, comma);
    }
    std::string reason;
    if (!read_line(text, holiday, reason))
      file.errors.push_back({holiday.line, std::string(text), std::move(reason)});
    else if (holiday.code == "TABLE" && holiday.off) {
      if (!file.table_off()) file.table_off_line = holiday.line;
    } else if (!holiday.code.empty())
      file.holidays.push_back(std::move(holiday));
  }
  give_unless_their_dates(file);
  return file;
}

HolidayFile read_holiday_file(FileSystem& files) {
  HolidayFile unread;
  // open_read refuses a FIFO or a device without waiting on it; only then is
  // it worth asking which it was, for the check's words.
  WholeFile file = read_whole_file(files, holiday_file_name, max_holiday_file);
  unread.fault = file.fault;
  if (!file.opened) {
    bool special = file.fault == FileFault::access_refused && files.file_facts(holiday_file_name).is_special();
    unread.state = file.fault == FileFault::file_missing ? HolidayFile::State::missing
                   : special                             ? HolidayFile::State::not_a_file
                                                         : HolidayFile::State::unreadable;
    return unread;
  }
  if (file.fault != FileFault::none)
    unread.state = HolidayFile::State::unreadable;
  else if (file.more)
    unread.state = HolidayFile::State::too_large;
  return file.whole() ? read_holiday_text(file.bytes) : unread;
}

}  // namespace daygem
