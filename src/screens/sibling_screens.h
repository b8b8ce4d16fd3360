// A screen's forms for other terminals: WELCOME1.ASC beside WELCOME1.BBS
// takes XMAS.ASC on the day WELCOME1.BBS takes XMAS.BBS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/install_screen.h"

namespace daygem {

/// The extension of the last part of `name`, without its dot; empty for none.
std::string_view extension_of(std::string_view name);
/// Whether `extension` is the display file's own: that form would be the
/// display file itself.
bool is_own_extension(const ScreenConfig& config, std::string_view extension);
/// `name` with its extension (or none) replaced by `extension`, in the
/// letter case of the first letter of the extension it replaces (of the
/// name's last part when that has no letter; as given when neither has):
/// logon.ans gives logon.asc, LOGON.ANS LOGON.ASC, Logon.Ans Logon.ASC.
/// Names resolve in any case, so a form already there keeps its own name.
std::string sibling_name(std::string_view name, std::string_view extension);
/// 1 to 3 ASCII letters or digits: what a DOS extension can be.
bool is_sibling_extension(std::string_view extension);
/// Adds --also's `extension` to `also`, in upper case; why it is refused,
/// or empty when it is taken.
std::string add_sibling_extension(std::vector<std::string>& also, std::string_view extension);

/// The sibling a screen gives one extension, and the screen that stands in
/// for it when it can't be read.
struct SiblingSources {
  std::string chosen;    // the installed screen's sibling
  std::string fallback;  // the default screen's; empty when the installed screen is the default
};
SiblingSources sibling_sources(std::string_view installed_screen, std::string_view extension);

/// For each of `extensions`, the display file's sibling receives the
/// installed screen's sibling or else the default screen's, copied exactly;
/// the siblings and the display file's new version the built-in COPY left
/// in `run.set` take their places together. One console line each tells
/// what happened. Raises only what keeps the display file from its place:
/// whatever a sibling meets leaves the display file and the run's outcome
/// alone. A form that is one of the board's own files stays as it is.
void install_siblings(Installation& run, std::string_view installed_screen, const std::vector<std::string>& extensions);
/// What the run does before it touches any form: a set a kill cut short is
/// finished (see finish_set).
void finish_unfinished_set(Installation& run, const std::vector<std::string>& extensions);
/// What the board's own file the display file's form `form` (a name in the
/// display directory: WELCOME1.CFG) is, in words: "the board's
/// configuration", "the board's holiday file" or "a screen"; empty for none.
std::string board_file_words(FileSystem& files, const ScreenConfig& config, std::string_view config_name,
                             std::string_view form);

}  // namespace daygem
