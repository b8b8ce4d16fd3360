// One run of the program, from the cleared screen to the end of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screen_config.h"
#include "platform/platform.h"
#include "run/board_turns.h"

namespace daygem {

/// Runs every stage in order and handles whatever error is raised on the
/// way; returns the exit status: 0, or 2 when an extension of `also` is the
/// display file's own, which leaves the board untouched. The configuration is
/// read from `config_name`; another run on the board is waited for up to
/// `wait_seconds`. Each of `also` (an extension) names a sibling of the
/// display file that takes the installed screen's sibling.
int run_daygem(Platform& platform, std::string_view config_name = config_file_name,
               int wait_seconds = default_wait_seconds, const std::vector<std::string>& also = {});

}  // namespace daygem
