#include "screens/time_of_day.h"

namespace daygem {

float seconds_of(std::int32_t hundredths) {
  // The quotient in double, then to float, rounds the same as the exact quotient to float.
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

float seconds_since_midnight(Clock& clock) { return seconds_of(clock.hundredths_since_midnight()); }

}  // namespace daygem
