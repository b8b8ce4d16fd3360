/*
 * Puts the Clock interface on Windows calls, with no fields of its own.
 */
#pragma once

#include "platform/platform.h"

namespace daygem {

/// The local clock through GetLocalTime.
class Win32Clock : public Clock {
 public:
  std::string date_text() override;
  std::int32_t hundredths_since_midnight() override;
  std::chrono::local_seconds local_time(std::chrono::sys_seconds utc) override;
  // Empty when Windows gives no usable day.
  std::optional<std::chrono::weekday> first_weekday() override;
};

}  // namespace daygem
