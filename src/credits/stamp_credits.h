// Stamping the installed display file with the program's credit.
#pragma once

#include <string_view>

#include "console/console.h"
#include "textfile/text_file.h"

namespace daygem {

/// Rewrites line 1 of the file at `display_path`; the file is left open for
/// writing on the channel, and reaches the disk when the run ends.
void stamp_credits(TextFile& file, Console& console, std::string_view display_path);

}  // namespace daygem
