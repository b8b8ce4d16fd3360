// What --init and --write-calendar share: how a file they would write is
// found, the calendars DayGem writes, and the steps --init reports.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings/findings.h"
#include "check/model/board_packages.h"
#include "check/setup/country_calendars.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem::board_setup {

/// Where --init puts the board's screens.
inline constexpr const char* screen_dir = "HOLIDAY";

/// Whether the current directory holds `name` in any letter case: on a
/// system that tells case apart, a twin the run skips is still the board's.
bool here_in_any_case(FileSystem& files, std::string_view name);

/// What setup finds where it would write a file.
struct Found {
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

Found find_file(FileSystem& files, const std::string& name, std::string_view bytes);

/// The line that says a file cut short is taken as not there.
std::string cut_short_words(const std::string& name, const Found& found, std::size_t whole);

/// Which calendar DayGem writes, or an earlier release wrote, a file is,
/// byte for byte: only such a file holds nothing of the board's own, and
/// --write-calendar may replace it.
struct WrittenCalendar {
  bool written = false;
  const CountryCalendar* country = nullptr;  // none: the table's lines
  std::string bytes{};
  bool former = false;  // the country's calendar as an earlier release wrote it
};

WrittenCalendar written_calendar(FileSystem& files, const std::string& name);

/// "the calendar of Sweden", or the table's lines.
std::string calendar_words(const CountryCalendar* country);

/// The same, as a file holds them.
std::string written_words(const CountryCalendar* country);

/// A file DayGem wrote that is there.
std::string as_written(const WrittenCalendar& written);

/// Whether `written` is today's text of `country` (none: the table's).
bool same_calendar(const WrittenCalendar& written, const CountryCalendar* country);

/// A step of --init: what it made, what it kept, what failed.
class Steps {
 public:
  explicit Steps(FileSystem& files) : files_(files) {}

  /// False where no directory is there when it ends.
  /// `shown`: the name as DAYGEM.CFG writes it, with its separator.
  bool directory(const std::string& name, const std::string& shown, std::string_view what);

  /// False where no file is there when it ends, or only a part of one.
  /// `kept_what`: what a file of that name that is kept is, where not `what`.
  bool file(const std::string& name, std::string_view bytes, const std::string& what,
            const std::function<std::string()>& kept_what = {});

  void note(std::string text) {
    findings_.push_back({Severity::note, FindingKind::setup_note, "", {}, std::move(text)});
  }
  void problem(const std::string& name, std::string text) { failed(name, std::move(text)); }
  const Findings& findings() const { return findings_; }
  bool whole() const { return count(findings_, Severity::problem) == 0; }

 private:
  bool kept(const std::string& name, std::string_view what);
  void failed(const std::string& name, std::string text) {
    findings_.push_back({Severity::problem, FindingKind::setup_failed, name, {}, std::move(text)});
  }

  FileSystem& files_;
  Findings findings_;
};

/// The default screen in the colour codes of the board's software.
std::string package_screen(const BoardPackage& package, const std::string& board_name, char separator);

/// The lines that schedule the nightly job, for the system `separator` is of.
void print_nightly_job(Console& console, FileSystem& files, const std::vector<std::string>& forms, char separator);

}  // namespace daygem::board_setup
