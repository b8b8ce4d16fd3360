// Copying today's screen over the board's display file, and the one recovery.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/screen_config.h"
#include "platform/platform.h"
#include "textfile/replacement_set.h"
#include "textfile/text_file.h"

namespace daygem {

struct Installation {
  const ScreenConfig& config;
  TextFile& file;
  Console& console;
  Platform& platform;  // the command's interpreter, or the built-in COPY's files
  /// The display file as looked at once the board was the run's; the next
  /// installation takes them, later ones look afresh.
  std::optional<FileFacts> display = std::nullopt;
  /// Where the built-in COPY leaves the display file's new version, prepared,
  /// for install_siblings() to put in place with its other forms; without
  /// one, the copy puts it in place itself.
  ReplacementSet* set = nullptr;
  /// The configuration the run read, which no other form may replace.
  std::string config_name = config_file_name;
};

/// Probe, copy, stamp.
void install_screen(Installation& run, std::string_view screen_name);
/// "XMEV.BBS DOESN'T EXIST.  WRITING ADV24.BBS": `taken` goes up in place of `missing`.
void announce_stand_in(Console& console, std::string_view missing, std::string_view taken);
/// After the first failure to install `failed`: the notice, then the default
/// screen is probed. Gives the name the default screen is installed under.
std::string recover_screen(Installation& run, std::string_view failed);
/// The check installation starts with: the screen `name` is the board's to
/// copy into the display file of `display` (judge_screen), and can be
/// opened as the file judged. Raises 75 for a screen refused, else what the
/// open raises; nothing is read. Gives the identity of the file judged, which
/// a later open must find again.
std::string probe_screen(TextFile& file, FileSystem& files, const ScreenConfig& config, std::string_view name,
                         const FileFacts& display);

}  // namespace daygem
