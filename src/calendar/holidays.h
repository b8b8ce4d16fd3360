// The built-in holiday table.
#pragma once

#include <string>
#include <string_view>

namespace daygem {

/// The four-letter code of the holiday on `month_day` ("12-25" gives "XMAS"),
/// or the empty text.
std::string find_holiday(std::string_view month_day);

}  // namespace daygem
