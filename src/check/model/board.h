// The board as the check reads it, once: the configuration, DAYGEM.HOL and
// the calendar made of it, every screen the run could install, the display
// file and what the copy runs through, and with --also each screen's other
// forms. Facts only; what they mean for the night is told by the findings
// and the plan.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "check/model/board_packages.h"
#include "check/model/board_probes.h"
#include "check/model/config_reading.h"
#include "check/model/directory_names.h"
#include "check/model/screen_check.h"
#include "check/model/screen_sets.h"
#include "core/screen_config.h"
#include "platform/platform.h"
#include "platform/whole_file.h"
#include "preview/board_codes.h"
#include "screens/run_command.h"
#include "screens/screen_source.h"
#include "textfile/file_replacement.h"
#include "textfile/replacement_set.h"

namespace daygem {

/// Where a display file that is a symbolic link leads the copy.
enum class DisplayLink {
  none,               // no link
  leads_on,           // to a file, or to a name the copy creates
  missing_directory,  // into a directory that is not there
  endless,            // back to itself, or round a loop: no file at its end
  planted,            // by another user, to a file that user doesn't own: never followed
};

struct DisplayCheck {
  std::string path;
  int read_error = 0;   // what the stamp's open for reading raises
  int write_error = 0;  // what its open for writing would raise; tried only on a file that is there
  FileFacts facts{};    // a FIFO or a device, or a link another user planted, is not opened at all
  DisplayLink link = DisplayLink::none;
  std::string link_owner, target_owner;  // by name, for a planted link
  /// The journal of a rewrite in place that a kill cut short; the next run finishes it.
  std::optional<std::string> journal;
  /// The journal of a set (--also) a kill cut short; the next run finishes it.
  std::optional<std::string> set_journal;
  /// Something under the name of the display file's set journal that the run never plays.
  std::optional<ForeignJournal> foreign_set;
  /// What holds the name of a journal of the display file or of one of its
  /// other forms (--also) but is none of the run's own.
  struct Strange {
    StrangeJournal journal;
    std::string owner;  // by name
    std::string file;   // whose journal's name it holds, as the configuration names it
  };
  std::vector<Strange> strange_journals;
};

/// What the run, as root, reads its orders from.
enum class Steering { config, holiday_file, screen_directory };

struct SteeringFacts {
  Steering what;
  std::string name;  // as the run names it
  FileFacts facts;
};

/// What a directory prefix of the configuration comes to on this system.
struct DirectoryCheck {
  EntryKind kind = EntryKind::missing;  // of the directory it names
  bool drive_letter = false;            // it begins with one where drives have no letters
};

/// What a screen is to the run.
enum class ScreenRole {
  entry,     // of the list for ordinary days
  holiday,   // a holiday's
  ordinary,  // the ordinary days', where they take no draw
  fallback,  // the default screen, standing in for one that can't be installed
};

/// One of the board's screens in one of its roles.
struct RoleScreen {
  ScreenRole role;
  const ScreenCheck& screen;
  std::size_t entry = 0;    // an entry's place in the list, 1-based
  std::string_view when{};  // a holiday screen's day as written: "12-25", "EASTER"
};

struct HolidayScreen {
  std::string when;  // the holiday's day as written; the first of those that share the screen
  const ScreenCheck* screen = nullptr;
  const Holiday* holiday = nullptr;  // the first that names it
  int place = 0;                     // the day of its range whose screen it is, where the name holds ##
};

/// Which codes a screen is drawn in, and how that was told.
struct ScreenCodes {
  CodeFamily family = CodeFamily::ansi;
  bool named = false;  // by --codes; otherwise found in its bytes
  bool operator==(const ScreenCodes&) const = default;
};

/// What to read: the plan's views need the screens and the holidays, the
/// check report also what the copy meets.
enum class BoardReach { screens, all };

class Board {
 public:
  Board() = default;
  Board(Board&&) = default;  // the screens' nodes move with the map, so pointers to them hold
  Board& operator=(Board&&) = default;

  ConfigReading reading;                    // the configuration, with its line numbers
  HolidayFile holiday_file;                 // DAYGEM.HOL as read
  HolidayCalendar calendar;                 // the table with the file's lines applied
  std::vector<const ScreenCheck*> entries;  // the list as read, entry 1 first
  std::vector<HolidayScreen> holidays;      // the table's, then DAYGEM.HOL's, each screen once
  /// The ranges with ## whose later days' screens are past what the board looks at.
  std::vector<const Holiday*> unlisted_days;
  const ScreenCheck* ordinary = nullptr;  // the screen of ordinary days, when they take no draw
  const ScreenCheck* fallback = nullptr;  // the default screen, as the recovery names it
  /// Where the screen, display and board directories are, from the root; those known.
  std::vector<std::string> own_directories;

  // Read for BoardReach::all only.
  DisplayCheck display;
  DirectoryCheck source_dir;
  DirectoryCheck target_dir;
  std::vector<CaseTwins> case_twins;
  std::string holiday_file_path;      // DAYGEM.HOL from the root, as the run finds it; empty when none or untold
  std::string holiday_file_identity;  // DAYGEM.HOL's, as the run finds it; empty when none
  std::optional<InterpreterProgram> interpreter;      // the program COMSPEC names; empty for the built-in COPY
  std::optional<InterpreterTrial> interpreter_trial;  // a copy through it, where it starts
  bool as_root = false;                               // the check runs as root, as the run beside it may
  std::vector<SteeringFacts> steering;                // looked at as root only
  BoardVariants variants;                             // the board software's own screens beside the display file

  ScreenSets sets;  // the screens' other forms, with --also
  /// The codes --codes names for every screen; none: each screen's are found in its bytes.
  std::optional<CodeFamily> codes_named;

  const ScreenConfig& config() const { return reading.config; }
  bool has_holiday_file() const { return holiday_file.state == HolidayFile::State::read; }
  /// The screen the run names `name`: one of the list, of a holiday's, the ordinary days' or the default.
  /// A name the board's reading did not reach (a range's day of a far year) is looked at now.
  const ScreenCheck& screen(const std::string& name) const;
  /// The screen's file lies outside all of the board's own directories, so
  /// the check shows nothing of it; false where that can't be told.
  bool outside(const ScreenCheck& screen) const;
  /// Each screen in each of its roles: the entries in list order, the
  /// holiday screens, the ordinary days' screen, the default screen.
  void visit(const std::function<void(const RoleScreen&)>& see) const;
  /// The form with `extension` (one of --also's) of the screen the run names
  /// `screen`; one the board's reading did not reach is looked at now.
  const ScreenCheck& form(std::string_view screen, const std::string& extension) const;
  /// A form's first `most` bytes, as the page shows them.
  WholeFile form_bytes(const ScreenCheck& form, std::size_t most) const;
  /// The codes `screen` is drawn in: --codes', or those its start holds, read once.
  /// Not for a drawing thread: it may read the file.
  ScreenCodes codes_of(const ScreenCheck& screen) const;
  /// What the codes that print a value print on `day`: the names DAYGEM.CFG gives.
  BoardValues values_on(std::chrono::year_month_day day) const;

 private:
  friend Board read_board(FileSystem&, CommandRunner&, ConfigReading, BoardReach, Clock*,
                          const std::vector<std::string>&);
  std::unordered_map<std::string, ScreenCheck> screens_;  // by the name the run gives it, each looked at once
  FileSystem* files_ = nullptr;                           // where screen() looks at the names it meets later
  FileFacts display_facts_;                               // what screen() judges the names it meets later against
  mutable std::unordered_map<std::string, ScreenCheck> later_;
  mutable std::unordered_map<std::string, ScreenCheck> later_forms_;  // by the form's name in upper case
  mutable std::unordered_map<std::string, CodeFamily> found_codes_;   // by path
};

/// Reads the board of `reading`; nothing on it is changed.
/// `zone`, the board's time zone, puts the equinoxes and solstices on their dates (UTC's without one).
/// `also`: the extensions, upper case, of the screens' other forms to read.
Board read_board(FileSystem& files, CommandRunner& commands, ConfigReading reading, BoardReach reach,
                 Clock* zone = nullptr, const std::vector<std::string>& also = {});

}  // namespace daygem
