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
/// `name` with its extension (or none) replaced by `extension`.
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
/// installed screen's sibling or else the default screen's, copied exactly
/// and replaced whole; one console line each tells what happened. Never
/// raises: whatever a sibling meets leaves the display file and the run's
/// outcome alone.
void install_siblings(Installation& run, std::string_view installed_screen, const std::vector<std::string>& extensions);

}  // namespace daygem
