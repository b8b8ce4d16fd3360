#include "screens/time_of_day.h"

namespace daygem {

float seconds_since_midnight(Clock& clock) {
  // The quotient in double, then to float, rounds the same as the exact quotient to float.
  return static_cast<float>(static_cast<double>(clock.hundredths_since_midnight()) / 100.0);
}

}  // namespace daygem
