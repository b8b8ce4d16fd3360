// The board's screens in sets (--also EXT): each screen's form for other
// terminals, and what the display file's forms take on each date.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/plan.h"
#include "console/console.h"

namespace daygem {

/// Each screen's sibling for each extension, looked at once.
struct SiblingSets {
  std::vector<std::string> extensions;       // as --also gives them, upper case
  std::map<std::string, ScreenCheck> files;  // by the sibling's name in upper case
  std::map<std::string, FileFacts> targets;  // the display file's forms, by extension
  /// The forms that are one of the board's own files, by extension: what it is.
  std::map<std::string, std::string> board_files;

  bool empty() const { return extensions.empty(); }
  /// The sibling of the screen the run names `screen`.
  const ScreenCheck& of(std::string_view screen, std::string_view extension) const;
};

/// Whether the run's copy of a sibling finds its bytes: an empty file will do.
inline bool sibling_there(const ScreenCheck& sibling) { return sibling.open_error == 0 && !sibling.irregular(); }

SiblingSets read_sibling_sets(FileSystem& files, const Board& board, const std::vector<std::string>& extensions);

/// What one of the display file's forms takes when `installed` goes up.
struct SetMember {
  std::string target;                    // the display file's sibling, by name: WELCOME1.ASC
  const ScreenCheck* source = nullptr;   // what it takes; none: it stays as it is
  const ScreenCheck* lacking = nullptr;  // the installed screen's own, when it can't be had
};

/// The set of `installed`, each extension in order; with no screen installed
/// (the run's fatal report) every form stays as it is.
std::vector<SetMember> set_of(const Board& board, const SiblingSets& sets, const ScreenCheck* installed);
/// The screen that goes up for `share`: its own, the default in its place, or none.
const ScreenCheck* installed_for(const Share& share, const ScreenCheck& fallback);

/// "takes HOLIDAY\XMAS.ASC", "takes HOLIDAY\DAYGEM.ASC, as XMAS.ASC is missing", "stays as it is: ...".
std::string member_words(const SetMember& member);

/// Every screen without its sibling, for each extension.
void report_siblings(const Board& board, const SiblingSets& sets, Findings& findings);
/// --date: after the day's screen, its set.
void print_day_sets(Console& console, const Board& board, const Plan& plan, const SiblingSets& sets);
/// --plan: after the year's table, each date's set.
void print_plan_sets(Console& console, const Board& board, const Plan& plan, const SiblingSets& sets);

}  // namespace daygem
