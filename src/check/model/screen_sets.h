// The board's screens in sets (--also EXT): each screen's form for other
// terminals, the display file's forms, and what those take when a screen
// goes up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "check/model/screen_check.h"
#include "platform/platform.h"

namespace daygem {

class Board;

/// Each screen's sibling for each extension, looked at once; empty without --also.
struct ScreenSets {
  std::vector<std::string> extensions;       // as --also gives them, upper case
  std::map<std::string, ScreenCheck> files;  // by the sibling's name in upper case
  std::map<std::string, FileFacts> targets;  // the display file's forms, by extension
  /// The forms that are one of the board's own files, by extension: what it is.
  std::map<std::string, std::string> board_files;

  bool empty() const { return extensions.empty(); }
};

/// Whether the run's copy of a sibling finds its bytes: an empty file will do.
inline bool sibling_there(const ScreenCheck& sibling) { return sibling.open_error == 0 && !sibling.irregular(); }

/// The screens each once, by the name the run gives them, the default last.
std::vector<const ScreenCheck*> every_screen(const Board& board);

/// The siblings of every screen of `board` with each of `extensions`.
ScreenSets read_screen_sets(FileSystem& files, const Board& board, const std::vector<std::string>& extensions);

/// What one of the display file's forms takes when a screen goes up.
struct SetMember {
  std::string target;                    // the display file's sibling, by name: WELCOME1.ASC
  const ScreenCheck* source = nullptr;   // what it takes; none: it stays as it is
  const ScreenCheck* lacking = nullptr;  // the installed screen's own, when it can't be had

  /// The form takes the installed screen's own.
  bool whole() const { return source && !lacking; }
};

/// The set of `installed`, each extension in order; with no screen installed
/// (the run's fatal report) every form stays as it is.
std::vector<SetMember> set_of(const Board& board, const ScreenCheck* installed);

}  // namespace daygem
