// How numbers read on the screen: a sign position, the digits, one trailing blank.
#pragma once

#include <cstdint>
#include <string>

namespace daygem {

/// 53 gives " 53 ", -3 gives "-3 ".
std::string integer_text(std::int16_t value);

/// Seven significant digits, half up on the eighth: 2.5 gives " 2.5 ",
/// 12345678 gives " 1.234568E+07 ", 0.5 gives " .5 ".
std::string single_text(float value);

}  // namespace daygem
