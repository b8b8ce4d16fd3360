#include "calendar/seasons.h"

#include <array>
#include <cstdint>
#include <numbers>

namespace daygem {

namespace {

// Table 27.B: the mean moment, a Julian Ephemeris Day, as a polynomial in
// thousands of years from 2000.
constexpr std::array<std::array<double, 5>, 4> mean_terms = {{
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
}};

// Table 27.C: the periodic terms A cos(B + C T), in degrees.
struct Periodic {
  double a, b, c;
};
constexpr std::array<Periodic, 24> periodic_terms = {{
    {485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},   {182, 27.85, 445267.112},
    {156, 73.14, 45036.886}, {136, 171.52, 22518.443}, {77, 222.54, 65928.934}, {74, 296.72, 3034.906},
    {70, 243.58, 9037.513},  {58, 119.81, 33718.147},  {52, 297.17, 150.678},   {50, 21.02, 2281.226},
    {45, 247.54, 29929.562}, {44, 325.15, 31555.956},  {29, 60.93, 4443.417},   {18, 155.12, 67555.328},
    {17, 288.79, 4562.452},  {16, 198.04, 62894.029},  {14, 199.76, 31436.921}, {12, 95.39, 14577.848},
    {12, 287.11, 31931.756}, {12, 320.81, 34777.259},  {9, 227.73, 1222.114},   {8, 15.45, 16859.074},
}};

double polynomial(double t, std::initializer_list<double> terms) {
  double sum = 0;
  double power = 1;
  for (double term : terms) {
    sum += term * power;
    power *= t;
  }
  return sum;
}

}  // namespace

// Summed here rather than taken from libm: loading libm costs the nightly run
// more than its whole calendar does.
double cos_degrees(double degrees) {
  // Whole turns come off in degrees, where they lose nothing; the rest is
  // folded to within 45 degrees of a quarter turn, where the two series
  // below are good to the last bit.
  double turn = degrees - 360.0 * static_cast<double>(static_cast<std::int64_t>(degrees / 360.0));
  double quarter_turns = turn / 90.0;
  auto quarter = static_cast<std::int64_t>(quarter_turns < 0 ? quarter_turns - 0.5 : quarter_turns + 0.5);
  double x = (turn - 90.0 * static_cast<double>(quarter)) * (std::numbers::pi / 180.0);
  double x2 = x * x;
  double cos_x = 1, sin_x = x;
  for (int n = 16; n > 0; n -= 2) {
    cos_x = 1 - x2 / ((n - 1) * n) * cos_x;
    sin_x = x - x2 / (n * (n + 1)) * sin_x;
  }
  switch (quarter & 3) {
    case 0: return cos_x;
    case 1: return -sin_x;
    case 2: return -cos_x;
    default: return sin_x;
  }
}

double delta_t(double y) {
  if (y < 1860 || y >= 2150) {
    double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
  }
  if (y < 1900) {
    double t = y - 1860;
    return polynomial(t, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174});
  }
  if (y < 1920) return polynomial(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
  if (y < 1941) return polynomial(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
  if (y < 1961) return polynomial(y - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
  if (y < 1986) return polynomial(y - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
  if (y < 2005) return polynomial(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
  if (y < 2050) return polynomial(y - 2000, {62.92, 0.32217, 0.005589});
  double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

std::chrono::sys_seconds season_start(Season season, std::chrono::year year) {
  const auto& mean = mean_terms[static_cast<std::size_t>(season)];
  const double y = (static_cast<int>(year) - 2000) / 1000.0;
  const double jde0 = polynomial(y, {mean[0], mean[1], mean[2], mean[3], mean[4]});
  const double t = (jde0 - 2451545.0) / 36525;
  const double w = 35999.373 * t - 2.47;
  const double delta_lambda = 1 + 0.0334 * cos_degrees(w) + 0.0007 * cos_degrees(2 * w);
  double s = 0;
  for (const Periodic& term : periodic_terms) s += term.a * cos_degrees(term.b + term.c * t);
  const double jde = jde0 + 0.00001 * s / delta_lambda;
  // Julian Day 2440587.5 began 1970 in UT; the ephemeris day runs ahead of it by ΔT.
  const double seconds = (jde - 2440587.5) * 86400 - delta_t(2000 + (jde - 2451545.0) / 365.25);
  const double nearest = seconds < 0 ? seconds - 0.5 : seconds + 0.5;
  return std::chrono::sys_seconds{std::chrono::seconds{static_cast<std::int64_t>(nearest)}};
}

}  // namespace daygem
