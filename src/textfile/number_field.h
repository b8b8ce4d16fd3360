// The value of one numeric field of a text file.
#pragma once

#include <optional>
#include <string_view>

namespace daygem {

/// The number at the start of a field, trailing text ignored: blanks, tabs
/// and LFs before it, a sign, digits, a fraction, an exponent with E or D,
/// or &H / &O digits. 0 without digits; nullopt beyond double range. A
/// scanner of our own, so no locale can change what a file means.
std::optional<double> field_value(std::string_view text);

}  // namespace daygem
