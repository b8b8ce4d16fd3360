#include "check/setup/setup_files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/own_dates.h"
#include "check/findings/words.h"
#include "check/model/board_probes.h"
#include "check/setup/board_setup.h"
#include "check/setup/former_calendars.h"
#include "text/ascii.h"

namespace daygem {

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

namespace board_setup {

bool here_in_any_case(FileSystem& files, std::string_view name) {
  if (file_facts_of(files, name).kind != EntryKind::missing) return true;
  std::vector<std::string> names;
  if (!list_names(files, "", names)) return false;
  for (const std::string& entry : names)
    if (same_ignoring_case(entry, name)) return true;
  return false;
}

Found find_file(FileSystem& files, const std::string& name, std::string_view bytes) {
  if (!here_in_any_case(files, name)) return {};
  FileFacts facts = file_facts_of(files, name);
  if (facts.fault != FileFault::none || facts.kind != EntryKind::regular || facts.size >= bytes.size())
    return {Found::Kind::board_own};
  std::optional<std::string> start = file_start(files, name, bytes.size());
  if (!start || start->size() >= bytes.size() || !bytes.starts_with(*start)) return {Found::Kind::board_own};
  const std::size_t size = start->size();
  const bool within_a_line = size == 0 || (bytes[size - 1] != '\n' && bytes[size] != '\r');
  return {within_a_line ? Found::Kind::cut_short : Found::Kind::board_own, size};
}

std::string cut_short_words(const std::string& name, const Found& found, std::size_t whole) {
  std::string state = found.size == 0
                          ? "empty"
                          : "cut short, " + std::to_string(found.size) + " of its " + std::to_string(whole) + " bytes";
  return name + " was " + state + ", as a write stopped part way leaves it: taken as not there.";
}

WrittenCalendar written_calendar(FileSystem& files, const std::string& name) {
  FileFacts facts = file_facts_of(files, name);
  if (facts.fault != FileFault::none || facts.kind != EntryKind::regular) return {};
  const std::string table = own_dates_file_text();
  bool sized = facts.size == table.size();
  for (const CountryCalendar& calendar : country_calendars()) sized = sized || facts.size == calendar.text.size();
  if (!sized && !former_calendar_size(facts.size)) return {};
  std::optional<std::string> bytes = file_start(files, name, facts.size + 1);
  if (!bytes) return {};
  if (*bytes == table) return {true, nullptr, std::move(*bytes)};
  for (const CountryCalendar& calendar : country_calendars())
    if (*bytes == calendar.text) return {true, &calendar, std::move(*bytes)};
  if (const CountryCalendar* former = former_calendar_of(*bytes)) return {true, former, std::move(*bytes), true};
  return {};
}

std::string calendar_words(const CountryCalendar* country) {
  if (country) return "the calendar of " + std::string(country->country);
  return std::to_string(moving_holidays().size()) + " holidays of the table, each on its own day";
}

std::string written_words(const CountryCalendar* country) {
  if (country) return calendar_words(country);
  return "the lines for the table's " + std::to_string(moving_holidays().size()) + " moving holidays";
}

std::string as_written(const WrittenCalendar& written) {
  return written_words(written.country) + (written.former ? " as an earlier DayGem wrote " : " as DayGem wrote ") +
         (written.country ? "it" : "them");
}

bool same_calendar(const WrittenCalendar& written, const CountryCalendar* country) {
  return written.written && !written.former && written.country == country;
}

bool Steps::directory(const std::string& name, const std::string& shown, std::string_view what) {
  FileFacts facts = file_facts_of(files_, name);
  if (facts.kind == EntryKind::directory) return kept(shown, what);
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

bool Steps::file(const std::string& name, std::string_view bytes, const std::string& what,
                 const std::function<std::string()>& kept_what) {
  Found found = find_file(files_, name, bytes);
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

bool Steps::kept(const std::string& name, std::string_view what) {
  findings_.push_back({Severity::note,
                       FindingKind::setup_kept,
                       name,
                       {},
                       "kept " + name + ", " + std::string(what) + ", which was here already."});
  return true;
}

}  // namespace board_setup

}  // namespace daygem
