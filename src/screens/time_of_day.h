// The time of day as the random draw takes it.
#pragma once

#include "platform/platform.h"

namespace daygem {

/// Seconds since midnight with hundredths, rounded to single precision (0 to 86399.99).
float seconds_since_midnight(Clock& clock);

}  // namespace daygem
