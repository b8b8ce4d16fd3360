#include "platform/win32/win32_clock.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace daygem {

std::string Win32Clock::date_text() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04u", unsigned{now.wMonth}, unsigned{now.wDay}, unsigned{now.wYear});
  return text;
}

std::int32_t Win32Clock::hundredths_since_midnight() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 100 + now.wMilliseconds / 10;
}

std::chrono::local_seconds Win32Clock::local_time(std::chrono::sys_seconds utc) {
  using namespace std::chrono;
  // FILETIME counts 100 ns from 1601-01-01, 11644473600 s before 1970.
  constexpr std::int64_t from_1601 = 11644473600;
  const std::int64_t ticks = (utc.time_since_epoch().count() + from_1601) * 10000000;
  FILETIME as_file{static_cast<DWORD>(ticks), static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32)};
  SYSTEMTIME universal, local;
  // The zone's present rules (Windows keeps no past ones here); UTC before 1601.
  if (ticks < 0 || !FileTimeToSystemTime(&as_file, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
    return local_seconds{utc.time_since_epoch()};
  const year_month_day date{year{local.wYear}, month{local.wMonth}, day{local.wDay}};
  return local_days{date} + hours{local.wHour} + minutes{local.wMinute} + seconds{local.wSecond};
}

std::optional<std::chrono::weekday> Win32Clock::first_weekday() {
  // 0 for Monday to 6 for Sunday, as the user's regional settings have it.
  wchar_t text[4] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, text, 4) == 0) return std::nullopt;
  if (text[0] < L'0' || text[0] > L'6' || text[1] != 0) return std::nullopt;
  return std::chrono::Monday + std::chrono::days{text[0] - L'0'};
}

}  // namespace daygem
