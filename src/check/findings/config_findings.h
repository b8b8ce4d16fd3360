// What the check finds in the configuration: how the run reads the file,
// and what its values come to.
#pragma once

#include "check/findings/findings.h"
#include "check/model/config_reading.h"
#include "check/model/plan.h"

namespace daygem {

/// Its error, lines the run reads as one, a byte-order mark. False when the run can't read it.
bool report_config_file(const ConfigReading& reading, Findings& findings);

/// A count the draw goes past (`ordinary`: what the ordinary days install),
/// directory prefixes and names with blanks that split the copy command.
void report_config_values(const ConfigReading& reading, const DayScreens& ordinary, Findings& findings);

}  // namespace daygem
