// Every screen the run could install, the display file and the copy
// commands, looked at the way the run meets them and without changing a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "check/config_check.h"
#include "check/day_choice.h"
#include "check/findings.h"
#include "core/screen_config.h"
#include "platform/platform.h"
#include "screens/run_command.h"

namespace daygem {

struct ScreenCheck {
  std::string name;    // as the run names it
  std::string path;    // where the run opens it
  int open_error = 0;  // what the run's probe raises; 0 when the screen opens
  bool empty = false;  // it opens, but the stamp would find no first line
  std::size_t command_length = 0;
  EntryKind kind = EntryKind::regular;  // a FIFO or a device is never opened
  std::string identity{};               // the same for every name of the file
  /// Line 1 as the stamp treats it: what it keeps, and what its credit takes
  /// the place of (empty when nothing, or an earlier credit, is replaced).
  std::string first_line_kept{};
  std::string first_line_replaced{};

  /// A FIFO, a device or the like: no screen the run can install.
  bool irregular() const { return is_special(kind); }
  bool there() const { return open_error == 0 && !empty && !irregular(); }
  bool fits() const { return command_length <= max_command_length; }
  bool installs() const { return there() && fits(); }
};

ScreenCheck check_screen(FileSystem& files, const ScreenConfig& config, std::string_view name);

/// What keeps the screen from being installed, in a few words ("missing");
/// empty when nothing does.
std::string screen_fault(const ScreenCheck& screen);
/// The screen's fate in a few words: "there", "missing: DAYGEM.BBS instead", ...
std::string outcome(const ScreenCheck& screen, const ScreenCheck& fallback);
Severity outcome_severity(const ScreenCheck& screen, const ScreenCheck& fallback);

struct DisplayCheck {
  std::string path;
  int read_error = 0;   // what the stamp's open for reading raises
  int write_error = 0;  // what its open for writing would raise; tried only on a file that is there
  FileFacts facts{};    // a FIFO or a device is not opened at all
};

/// Opens the display file for writing only when it is there, and through the
/// file system, which keeps its bytes; nothing is created or emptied.
DisplayCheck check_display(FileSystem& files, const ScreenConfig& config);

struct HolidayScreen {
  std::string when;  // the holiday's day as written: "12-25", "EASTER"; the first of those that share the screen
  ScreenCheck screen;
};

/// Names in one directory that differ only in letter case, where the run
/// looks for one of them.
struct CaseTwins {
  std::string wanted;              // the name as the run writes it, directory and all
  std::vector<std::string> names;  // what the directory holds under it, in any case
  std::string opened;              // the one the run opens (the exact spelling); empty when none
};

/// What a directory prefix of the configuration comes to on this system.
struct DirectoryCheck {
  EntryKind kind = EntryKind::missing;  // of the directory it names
  bool drive_letter = false;            // it begins with one where drives have no letters
};

struct BoardCheck {
  std::vector<ScreenCheck> entries;     // the list as read, entry 1 first
  std::vector<HolidayScreen> holidays;  // the table's, then DAYGEM.HOL's, each screen once
  std::optional<ScreenCheck> ordinary;  // the screen of ordinary days, when they take no draw
  std::vector<DrawShare> draws;         // the ordinary-day draws, when they take one
  ScreenCheck fallback;                 // the default screen, as the recovery names it
  DisplayCheck display;
  DirectoryCheck source_dir;
  DirectoryCheck target_dir;
  std::vector<CaseTwins> case_twins;
  /// The program COMSPEC names; empty for the built-in COPY.
  std::optional<InterpreterProgram> interpreter;
};

/// `config_name` is the configuration's own file, which the display file must not be.
BoardCheck check_board(FileSystem& files, const ScreenConfig& config, const HolidayCalendar& calendar,
                       std::string_view config_name = config_file_name);

void report_board(const BoardCheck& board, const ConfigReading& reading, Findings& findings);

}  // namespace daygem
