// The time of day as the random draw takes it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace daygem {

/// Seconds since midnight with hundredths, rounded to single precision (0 to 86399.99).
float seconds_since_midnight(Clock& clock);
/// The same for a time of day in hundredths of a second.
float seconds_of(std::int32_t hundredths);

}  // namespace daygem
