// A day as the npm references write it, YYYY-MM-DD, to compare with theirs.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace daygem::testing {

inline std::string iso_day(std::chrono::sys_days day) {
  std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace daygem::testing
