// The board packages DayGem knows: where each keeps the screen its callers
// meet first, the forms of it for other terminals, and the files of its own
// that it shows in place of that screen or beside it. Each fact is the
// package's own, read in its sources or its manual (board_packages.cpp
// names where).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screen_config.h"
#include "platform/platform.h"
#include "preview/board_codes.h"

namespace daygem {

/// How a package names the numbered files it shows as well as, or instead of, a screen.
enum class Numbering {
  none,
  after_stem,       // logon1.ans, WELCOME2.ANS
  extension_digit,  // prelogon.an1: the extension's last letter a digit or letter
  dot_number,       // welcome.0, welcome.1: no extension
};

/// How a package picks a form of a screen by the caller's terminal width.
enum class WidthForms {
  none,
  synchronet,  // logon.80col.ans, logon.c132.ans
  wwiv,        // welcome.132.ans
};

struct BoardPackage {
  std::string_view option{};  // --for's name: synchronet
  std::string_view title{};   // Synchronet
  /// Where the display file lies below the board's own directory, the first
  /// that is there taken; '/' between names, ending with one.
  std::vector<std::string_view> layouts{};
  std::string_view display_file{};  // the screen the board shows first, in its letter case
  /// The extensions of the display file's forms the board shows to other
  /// terminals, kept together with it through --also, in the board's letter case.
  std::vector<std::string_view> forms{};
  /// Every extension the board picks among for a screen of one name, the
  /// display file's own and the forms' among them.
  std::vector<std::string_view> shown_extensions{};
  Numbering numbering = Numbering::none;
  bool numbered_beside = false;  // shown after the screen, in turn, not in its place
  WidthForms widths = WidthForms::none;
  /// Letters a name takes after its stem for a form the board prefers (PCBoard's WELCOMEG).
  std::string_view stem_letters{};
  bool stem_level = false;  // WELCOME40: a form for one security level
  /// Directories the board looks in before the display file's, from the
  /// board's own directory, '*' for each directory there (art/themes/*/).
  std::vector<std::string_view> shadows{};
  CodeFamily colours = CodeFamily::pipe;  // those its text screens carry
  std::string_view colour_words{};        // "Ctrl-A codes"
  std::string_view source{};              // where the facts were read
};

/// Every package, in the order the usage text lists them.
const std::vector<BoardPackage>& board_packages();

/// The package of that --for name, in any letter case; null for none.
const BoardPackage* find_board_package(std::string_view option);

/// The names --for takes, with blanks between.
std::string board_package_list();

/// The package whose display file `target_file` in `target_dir` is: its
/// directory ends with one of the package's layouts and the name has the
/// stem of its display file. Null for none.
const BoardPackage* package_of_display(std::string_view target_dir, std::string_view target_file);

/// One of the board's own files that it may show in place of the display
/// file or beside it, which the run never touches.
struct BoardVariant {
  std::string name;     // from the board's directory, as the configuration writes the display file's
  bool beside = false;  // shown after it, not in its place
  std::string why;      // "shown at random in its place"
  /// The --also extension that keeps it today's; empty where only moving it aside does.
  std::string also;
};

/// The variants among `names`, the entries of the display file's directory
/// (`prefix` in front of each), and of a directory the board looks in first
/// when `shadow`. A form that `also` (upper case) keeps today's is none.
std::vector<BoardVariant> variants_among(const BoardPackage& package, std::string_view display_file,
                                         const std::vector<std::string>& names, std::string_view prefix, bool shadow,
                                         const std::vector<std::string>& also);

/// The board's package and its variants, as the check finds them.
struct BoardVariants {
  const BoardPackage* package = nullptr;  // none: a board the check knows nothing of
  std::vector<BoardVariant> found;
};

/// Lists the display file's directory, and those the package looks in first.
BoardVariants read_board_variants(FileSystem& files, const ScreenConfig& config, const std::vector<std::string>& also);

}  // namespace daygem
