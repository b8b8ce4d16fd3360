// `--plan YEAR --html DIR`: the year's page and its pictures, written whole.
#pragma once

#include <string>

#include "check/config_reading.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// Whether this build can draw pictures (it has libansilove).
bool pages_in_this_build();

/// Writes DIR/index.html and a picture of each screen beside it, and says
/// so on the console. Returns the exit status: 1 when DIR can't take them or
/// some date ends the run with a fatal report.
int write_plan_page(Console& console, FileSystem& files, const ConfigReading& reading, int year,
                    const std::string& dir);

}  // namespace daygem
