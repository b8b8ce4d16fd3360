// The texts the countries' calendars had in earlier releases: a DAYGEM.HOL
// one of them wrote is DayGem's own, and --write-calendar may replace it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "check/setup/country_calendars.h"

namespace daygem {

/// A text a country's calendar has had, known by its size and digest.
struct FormerCalendar {
  std::string_view code;  // "SE"
  std::size_t size = 0;
  std::uint64_t digest = 0;  // calendar_digest of the text
};

/// Every text of history (scripts/former-calendars makes the table).
std::span<const FormerCalendar> former_calendars();

/// FNV-1a, 64 bits: the digest the table holds.
std::uint64_t calendar_digest(std::string_view bytes);

/// The country whose calendar had `bytes` as its text once; none for a text
/// no release wrote, or of a country no longer here.
const CountryCalendar* former_calendar_of(std::string_view bytes);

/// Whether some former text has `size` bytes: the rest need not be read.
bool former_calendar_size(std::size_t size);

}  // namespace daygem
