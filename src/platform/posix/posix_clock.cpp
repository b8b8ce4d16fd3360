#include "platform/posix/posix_clock.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace daygem {

namespace {

struct LocalNow {
  std::tm fields{};
  long nanoseconds = 0;
};

LocalNow local_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  LocalNow local;
  localtime_r(&now.tv_sec, &local.fields);
  local.nanoseconds = now.tv_nsec;
  return local;
}

}  // namespace

std::string PosixClock::date_text() {
  LocalNow now = local_now();
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.fields.tm_mon + 1, now.fields.tm_mday,
                now.fields.tm_year + 1900);
  return text;
}

std::int32_t PosixClock::hundredths_since_midnight() {
  LocalNow now = local_now();
  // A leap second reads as the last hundredth of the day's final minute.
  int seconds = now.fields.tm_sec > 59 ? 59 : now.fields.tm_sec;
  return ((now.fields.tm_hour * 60 + now.fields.tm_min) * 60 + seconds) * 100 +
         static_cast<std::int32_t>(now.nanoseconds / 10000000);
}

}  // namespace daygem

namespace daygem {

std::chrono::local_seconds PosixClock::local_time(std::chrono::sys_seconds utc) {
  using namespace std::chrono;
  const std::time_t moment = static_cast<std::time_t>(utc.time_since_epoch().count());
  std::tm fields{};
  if (!localtime_r(&moment, &fields)) return local_seconds{utc.time_since_epoch()};
  const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                            day{static_cast<unsigned>(fields.tm_mday)}};
  // A leap second reads as the minute's last.
  return local_days{date} + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{std::min(fields.tm_sec, 59)};
}

std::optional<std::chrono::weekday> PosixClock::first_weekday() {
#ifdef _NL_TIME_FIRST_WEEKDAY
  // The locale of the environment, asked without changing the process's own.
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::nullopt;
  // glibc counts from the day of _NL_TIME_WEEK_1STDAY, 1 for that day itself.
  unsigned first = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale));
  auto base = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale)));
  freelocale(locale);
  std::chrono::year_month_day base_day{std::chrono::year{static_cast<int>(base / 10000)},
                                       std::chrono::month{base / 100 % 100}, std::chrono::day{base % 100}};
  if (first < 1 || first > 7 || !base_day.ok()) return std::nullopt;
  return std::chrono::weekday{std::chrono::sys_days{base_day}} + std::chrono::days{first - 1};
#else
  return std::nullopt;  // the C library does not tell
#endif
}

}  // namespace daygem
