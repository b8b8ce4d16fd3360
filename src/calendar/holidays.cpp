#include "calendar/holidays.h"

namespace daygem {

std::string find_holiday(std::string_view) { return {}; }

}  // namespace daygem
