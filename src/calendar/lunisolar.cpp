#include "calendar/lunisolar.h"

#include <array>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "calendar/sun_and_moon.h"

namespace daygem {

namespace {

using namespace std::chrono;

hours utc_offset(Lunisolar calendar) {
  switch (calendar) {
    case Lunisolar::korean: return 9h;
    case Lunisolar::vietnamese: return 7h;
    default: return 8h;
  }
}

struct Month {
  sys_days start;
  unsigned number;
  bool leap;
};

// The months from the one that holds the winter solstice of the year before
// to the one before that which holds this year's: month 11 to month 10,
// with the leap month, if any, among them.
struct Sui {
  std::vector<Month> months;
  sys_days end;
};

Sui work_out(Lunisolar calendar, int sui_year) {
  const hours offset = utc_offset(calendar);
  const auto local_day = [offset](sys_seconds moment) { return floor<days>(moment + offset); };
  // The new moon that begins the month holding a day.
  const auto lunation_of = [offset](sys_days day) { return lunation_at(sys_seconds{day + days{1}} - offset - 1s); };
  // The principal terms, every 30 degrees from one solstice to the next.
  std::array<sys_days, 13> principal;
  principal[0] = local_day(sun_reaches(270, year{sui_year - 1}));
  for (int i = 1; i < 13; ++i) principal[i] = local_day(sun_reaches((270 + 30 * i) % 360, year{sui_year}));
  const int first = lunation_of(principal[0]);
  const int last = lunation_of(principal[12]);
  std::vector<sys_days> starts;
  for (int lunation = first; lunation <= last; ++lunation) starts.push_back(local_day(new_moon(lunation)));

  Sui sui;
  sui.end = starts.back();
  // Of thirteen months, the first without a principal term is the leap month.
  bool leap_left = starts.size() == 14;
  unsigned number = 11;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    bool has_principal = false;
    for (sys_days day : principal) has_principal = has_principal || (day >= starts[i] && day < starts[i + 1]);
    bool leap = leap_left && !has_principal && i > 0;
    if (leap)
      leap_left = false;
    else if (i > 0)
      number = number % 12 + 1;
    sui.months.push_back({starts[i], number, leap});
  }
  return sui;
}

/// The sui, worked out once for each calendar: the run asks for the same
/// few years over and over, and the check's threads may ask at once.
const Sui& sui_of(Lunisolar calendar, int sui_year) {
  static std::mutex guard;
  static std::map<std::pair<Lunisolar, int>, Sui> suis;
  std::lock_guard lock(guard);
  auto found = suis.find({calendar, sui_year});
  if (found == suis.end()) found = suis.emplace(std::pair{calendar, sui_year}, work_out(calendar, sui_year)).first;
  return found->second;  // a map's elements stay where they are
}

bool sui_in_range(int sui_year) { return sui_year >= first_lunar_year && sui_year <= last_lunar_year + 1; }

}  // namespace

std::optional<sys_days> lunar_day(Lunisolar calendar, int year, unsigned month, bool leap, unsigned day) {
  if (year < first_lunar_year || year > last_lunar_year || month < 1 || month > 12 || day < 1 || day > 30) return {};
  // Months 11 and 12 begin the sui after the one of months 1 to 10.
  const Sui& sui = sui_of(calendar, month >= 11 ? year + 1 : year);
  for (std::size_t i = 0; i < sui.months.size(); ++i) {
    if (sui.months[i].number != month || sui.months[i].leap != leap) continue;
    sys_days end = i + 1 < sui.months.size() ? sui.months[i + 1].start : sui.end;
    sys_days date = sui.months[i].start + days{day - 1};
    if (date < end) return date;
    return {};
  }
  return {};
}

LunarDate lunar_date_of(Lunisolar calendar, sys_days day) {
  const int gregorian = static_cast<int>(year_month_day{day}.year());
  int sui_year = gregorian;
  if (sui_in_range(gregorian + 1) && day >= sui_of(calendar, gregorian + 1).months.front().start) ++sui_year;
  if (!sui_in_range(sui_year)) return {0, 0, false, 0};
  const Sui& sui = sui_of(calendar, sui_year);
  if (day < sui.months.front().start || day >= sui.end) return {0, 0, false, 0};
  std::size_t i = sui.months.size() - 1;
  while (sui.months[i].start > day) --i;
  const Month& month = sui.months[i];
  const int lunar_year = month.number >= 11 ? sui_year - 1 : sui_year;
  if (lunar_year < first_lunar_year || lunar_year > last_lunar_year) return {0, 0, false, 0};
  return {lunar_year, month.number, month.leap, static_cast<unsigned>((day - month.start).count()) + 1};
}

}  // namespace daygem
