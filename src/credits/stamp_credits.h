// Stamping the installed display file with the program's credit.
#pragma once

#include <string_view>

#include "console/console.h"
#include "textfile/text_file.h"

namespace daygem {

/// Rewrites line 1 of the file at `display_path`, keeping every byte after
/// it; the stamped file replaces the old one whole and is on the disk when
/// this returns. The channel is closed again.
void stamp_credits(TextFile& file, Console& console, std::string_view display_path);
/// What the stamp shows before it touches the file.
void announce_stamp(Console& console);

}  // namespace daygem
