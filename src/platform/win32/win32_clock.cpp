#include "platform/win32/win32_clock.h"

#include <windows.h>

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

}  // namespace daygem
