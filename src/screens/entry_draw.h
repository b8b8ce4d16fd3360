// The one random draw of a run: an entry number seeded from the time of day.
// The same time value always draws the same entry, bit for bit.
#pragma once

#include <cstdint>

namespace daygem {

struct DrawSteps {
  std::uint16_t w2 = 0;        // bits 32-47 of the time widened to double
  std::uint16_t w3 = 0;        // bits 48-63: sign, exponent, top mantissa bits
  std::uint32_t seed = 0;      // 24 bits, from the two words
  std::uint32_t advanced = 0;  // the seed after one generator step
  float r = 0;                 // advanced / 2^24, in [0, 1)
};

/// Every value the draw goes through for the time `t`.
DrawSteps draw_steps(float t);

/// The entry number drawn for a list of `count` entries, 1-based. A count that is
/// negative or fractional can give a number outside 1..count; the caller checks.
long draw_entry(float t, float count);

}  // namespace daygem
