// The months of the Umm al-Qura calendar as Saudi Arabia publishes them.
#pragma once

#include <span>

namespace daygem {

/// The first day of each month from 1 Muharram 1343 to 1 Muharram 1501, as
/// Reduced Julian Days (the Julian Day less 2400000), twelve to a year.
std::span<const long> umm_al_qura_month_starts();

}  // namespace daygem
