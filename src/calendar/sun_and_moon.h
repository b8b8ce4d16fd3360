// The new moons and the Sun's passage through each 15 degrees of the
// ecliptic (the solar terms), the moments the lunisolar calendars count from.
#pragma once

#include <chrono>

namespace daygem {

/// The moment of new moon number `lunation`, counted from the one of
/// 6 January 2000 (0), in UT: Meeus, Astronomical Algorithms, chapter 49,
/// with ΔT as `delta_t` gives it.
std::chrono::sys_seconds new_moon(int lunation);

/// The number of the last new moon at or before `moment`.
int lunation_at(std::chrono::sys_seconds moment);

/// The moment in `year` the Sun's apparent longitude reaches `degrees`
/// (0 to 359; a multiple of 15 is a solar term, 270 the winter solstice),
/// in UT: VSOP87 as Meeus abridges it, with nutation and aberration.
std::chrono::sys_seconds sun_reaches(int degrees, std::chrono::year year);

/// The Sun's apparent geocentric longitude, in degrees from 0 to 360, on the
/// ecliptic and equinox of date, at a Julian Ephemeris Day.
double sun_longitude(double jde);

}  // namespace daygem
