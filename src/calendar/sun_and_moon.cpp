#include "calendar/sun_and_moon.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <span>

#include "calendar/seasons.h"

namespace daygem {

namespace {

constexpr double j2000 = 2451545.0;
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

double sin_degrees(double degrees) { return cos_degrees(degrees - 90.0); }

// A term A cos(B + C tau) of VSOP87, B in radians, C in radians per
// thousand Julian years.
struct Vsop {
  double a, b, c;
};

// The Earth's heliocentric longitude on the ecliptic of date, in 10^-8
// radians: Meeus, appendix III, its terms of tau^0 to tau^5.
constexpr Vsop l0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr Vsop l1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr Vsop l2[] = {
    {52919, 0, 0},      {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},   {16, 5.19, 26.30},
    {16, 3.68, 155.42}, {10, 0.76, 18849.23},      {9, 2.06, 77713.77},     {7, 0.83, 775.52},  {5, 4.66, 1577.34},
    {4, 1.03, 7.11},    {4, 3.44, 5573.14},        {3, 5.14, 796.30},       {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69},  {3, 0.31, 398.15},         {3, 2.28, 553.57},       {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
constexpr Vsop l3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr Vsop l4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Vsop l5[] = {{1, 3.14, 0}};

double vsop_sum(std::span<const Vsop> terms, double tau) {
  double sum = 0;
  for (const Vsop& term : terms) sum += term.a * cos_degrees((term.b + term.c * tau) * degrees_per_radian);
  return sum;
}

// The nutation in longitude, the terms of Meeus's table 22.A down to a
// thousandth of an arcsecond: multiples of D, M, M', F and the node, and the
// sine's coefficient in 10^-4 arcseconds with its change per century.
struct Nutation {
  signed char d, m, m1, f, node;
  double sine, per_century;
};
constexpr Nutation nutation_terms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},          {-2, 0, 1, 0, 1, -13, 0},       {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},          {2, 0, -1, 2, 1, -10, 0},
};

/// The nutation in longitude, in degrees, T Julian centuries from J2000.
double nutation_in_longitude(double t) {
  const double t2 = t * t, t3 = t2 * t;
  const double d = 297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474;
  const double m = 357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000;
  const double m1 = 134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250;
  const double f = 93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270;
  const double node = 125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000;
  double sum = 0;
  for (const Nutation& term : nutation_terms)
    sum += (term.sine + term.per_century * t) *
           sin_degrees(term.d * d + term.m * m + term.m1 * m1 + term.f * f + term.node * node);
  return sum / 1e4 / 3600;
}

/// A Julian Ephemeris Day as a moment in UT.
std::chrono::sys_seconds universal_time(double jde) {
  // Julian Day 2440587.5 began 1970 in UT; the ephemeris day runs ahead of it by ΔT.
  const double seconds = (jde - 2440587.5) * 86400 - delta_t(2000 + (jde - j2000) / 365.25);
  const double nearest = seconds < 0 ? seconds - 0.5 : seconds + 0.5;
  return std::chrono::sys_seconds{std::chrono::seconds{static_cast<std::int64_t>(nearest)}};
}

/// An angle in degrees brought to within half a turn of zero.
double half_turn(double degrees) {
  double turns = degrees / 360.0;
  return degrees - 360.0 * static_cast<double>(static_cast<std::int64_t>(turns < 0 ? turns - 0.5 : turns + 0.5));
}

// Table 49.A's periodic terms of a new moon, in days: the coefficient, the
// power of the eccentricity factor E, and the multiples of M, M', F and the
// Moon's node.
struct MoonTerm {
  double days;
  int e_power;
  signed char m, m1, f, node;
};
constexpr MoonTerm new_moon_terms[] = {
    {-0.40720, 0, 0, 1, 0, 0}, {0.17241, 1, 1, 0, 0, 0},   {0.01608, 0, 0, 2, 0, 0},    {0.01039, 0, 0, 0, 2, 0},
    {0.00739, 1, -1, 1, 0, 0}, {-0.00514, 1, 1, 1, 0, 0},  {0.00208, 2, 2, 0, 0, 0},    {-0.00111, 0, 0, 1, -2, 0},
    {-0.00057, 0, 0, 1, 2, 0}, {0.00056, 1, 1, 2, 0, 0},   {-0.00042, 0, 0, 3, 0, 0},   {0.00042, 1, 1, 0, 2, 0},
    {0.00038, 1, 1, 0, -2, 0}, {-0.00024, 1, -1, 2, 0, 0}, {-0.00017, 0, 0, 0, 0, 1},   {-0.00007, 0, 2, 1, 0, 0},
    {0.00004, 0, 0, 2, -2, 0}, {0.00004, 0, 3, 0, 0, 0},   {0.00003, 0, 1, 1, -2, 0},   {0.00003, 0, 0, 2, 2, 0},
    {-0.00003, 0, 1, 1, 2, 0}, {0.00003, 0, -1, 1, 2, 0},  {-0.00002, 0, -1, 1, -2, 0}, {-0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0, 0, 4, 0, 0},
};

// Table 49's planetary arguments A1 to A14: degrees at lunation 0, degrees
// per lunation, and the coefficient in days.
struct Planetary {
  double at_zero, per_lunation, days;
};
constexpr Planetary planetary_terms[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

constexpr double synodic_month = 29.530588861;
constexpr double first_new_moon = 2451550.09766;  // lunation 0, a Julian Ephemeris Day

double new_moon_jde(int lunation) {
  const double k = lunation;
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double mean = first_new_moon + synodic_month * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
  const double m1 = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
  const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
  const double node = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;
  // The arguments grow to 10^5 turns over the centuries; folded first, the
  // multiples below keep their last bits.
  const double mf = half_turn(m), m1f = half_turn(m1), ff = half_turn(f), nodef = half_turn(node);
  double sum = 0;
  for (const MoonTerm& term : new_moon_terms) {
    double factor = term.e_power == 0 ? 1 : term.e_power == 1 ? e : e * e;
    sum += term.days * factor * sin_degrees(term.m * mf + term.m1 * m1f + term.f * ff + term.node * nodef);
  }
  for (std::size_t i = 0; i < std::size(planetary_terms); ++i) {
    const Planetary& term = planetary_terms[i];
    double argument = term.at_zero + term.per_lunation * k - (i == 0 ? 0.009173 * t2 : 0);
    sum += term.days * sin_degrees(argument);
  }
  return mean + sum;
}

}  // namespace

double sun_longitude(double jde) {
  const double tau = (jde - j2000) / 365250;
  const double earth = (vsop_sum(l0, tau) +
                        tau *
                            (vsop_sum(l1, tau) +
                             tau * (vsop_sum(l2, tau) +
                                    tau * (vsop_sum(l3, tau) + tau * (vsop_sum(l4, tau) + tau * vsop_sum(l5, tau)))))) /
                       1e8;
  const double t = tau * 10;
  // The Earth's distance in AU, to the 10^-5 that aberration needs.
  const double distance = 1.00013989 + 0.01670700 * cos_degrees((3.0984635 + 6283.0758500 * tau) * degrees_per_radian) +
                          0.00013956 * cos_degrees((3.05525 + 12566.1517 * tau) * degrees_per_radian);
  // Geocentric, then to the FK5 frame, nutation, and aberration.
  double longitude = earth * degrees_per_radian + 180.0 - 0.09033 / 3600 + nutation_in_longitude(t) -
                     20.4898 / 3600 / distance;
  longitude -= 360.0 * static_cast<double>(static_cast<std::int64_t>(longitude / 360.0));
  return longitude < 0 ? longitude + 360.0 : longitude;
}

std::chrono::sys_seconds new_moon(int lunation) { return universal_time(new_moon_jde(lunation)); }

int lunation_at(std::chrono::sys_seconds moment) {
  const double jd = 2440587.5 + static_cast<double>(moment.time_since_epoch().count()) / 86400;
  const double lunations = (jd - first_new_moon) / synodic_month;
  int lunation = static_cast<int>(lunations < 0 ? lunations - 1 : lunations);
  while (new_moon(lunation) > moment) --lunation;
  while (new_moon(lunation + 1) <= moment) ++lunation;
  return lunation;
}

std::chrono::sys_seconds sun_reaches(int degrees, std::chrono::year year) {
  // The Sun stands near 280 degrees on 1 January and moves a little under
  // a degree a day; each step leaves a thirtieth of the error before it.
  constexpr double days_per_degree = 365.2422 / 360;
  const double new_year = 2451544.5 + 365.2425 * (static_cast<int>(year) - 2000);
  double jde = new_year + days_per_degree * static_cast<double>((degrees - 280 + 720) % 360);
  for (int step = 0; step < 10; ++step) {
    const double change = days_per_degree * half_turn(degrees - sun_longitude(jde));
    jde += change;
    if (change < 1e-7 && change > -1e-7) break;
  }
  return universal_time(jde);
}

}  // namespace daygem
