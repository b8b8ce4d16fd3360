// Reading DAYGEM.CFG from the current directory.
#pragma once

#include "config/screen_config.h"
#include "textfile/text_file.h"

namespace daygem {

inline constexpr const char* config_file_name = "DAYGEM.CFG";

/// Fills `config` field by field in file order; a field not reached when
/// an error strikes keeps its earlier value.
void read_config(TextFile& file, ScreenConfig& config);

}  // namespace daygem
