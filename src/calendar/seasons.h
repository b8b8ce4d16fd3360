// The moments the seasons start, worked out astronomically: the equinoxes
// and solstices that EQUINOX MAR and the like put on the board's own date.
#pragma once

#include <chrono>

namespace daygem {

enum class Season { march_equinox, june_solstice, september_equinox, december_solstice };

/// The moment `season` starts in `year`, in UT, to well within a minute
/// from 1900 to 2100 (Meeus, Astronomical Algorithms, chapter 27).
std::chrono::sys_seconds season_start(Season season, std::chrono::year year);

/// Terrestrial time's lead over UT in seconds, at a year with its fraction:
/// the Espenak-Meeus polynomials, to a few seconds from 1900 to 2100.
double delta_t(double year);

/// The cosine of an angle in degrees, to the last bit or so, for angles up
/// to 10^9 degrees either way.
double cos_degrees(double degrees);

}  // namespace daygem
