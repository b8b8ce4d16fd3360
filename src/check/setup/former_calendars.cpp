#include "check/setup/former_calendars.h"

#include <algorithm>

namespace daygem {

std::uint64_t calendar_digest(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

const CountryCalendar* former_calendar_of(std::string_view bytes) {
  if (!former_calendar_size(bytes.size())) return nullptr;
  const std::uint64_t digest = calendar_digest(bytes);
  for (const FormerCalendar& former : former_calendars())
    if (former.size == bytes.size() && former.digest == digest) return find_country_calendar(former.code);
  return nullptr;
}

bool former_calendar_size(std::size_t size) {
  return std::any_of(former_calendars().begin(), former_calendars().end(),
                     [&](const FormerCalendar& former) { return former.size == size; });
}

}  // namespace daygem
