#include "screens/entry_draw.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace daygem {

namespace {

constexpr std::uint32_t seed_mask = 0xFFFFFF;
constexpr std::uint32_t multiplier = 0xFD43FD;
constexpr std::uint32_t increment = 0xC39EC3;

}  // namespace

DrawSteps draw_steps(float t) {
  DrawSteps steps;
  auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(t));
  steps.w3 = static_cast<std::uint16_t>(bits >> 48);
  steps.w2 = static_cast<std::uint16_t>(bits >> 32);
  steps.seed = (static_cast<std::uint32_t>(steps.w2 ^ steps.w3) << 8) & seed_mask;
  steps.advanced = static_cast<std::uint32_t>((std::uint64_t{steps.seed} * multiplier + increment) & seed_mask);
  // Exact: a 24-bit value over a power of two fits a float.
  steps.r = static_cast<float>(steps.advanced) / 16777216.0f;
  return steps;
}

long draw_entry(float t, float count) {
  // Two floats multiply exactly in double; a float product could round up to the next whole
  // number and draw one entry too far.
  double product = static_cast<double>(draw_steps(t).r) * static_cast<double>(count);
  double n = std::floor(product) + 1.0;
  if (std::isnan(n)) return 0;
  // Far outside any list either way; clamped so the conversion stays defined.
  n = std::clamp(n, -2147483648.0, 2147483647.0);
  return static_cast<long>(n);  // a whole number already
}

}  // namespace daygem
