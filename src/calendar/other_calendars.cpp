#include "calendar/other_calendars.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calendar/lunisolar.h"
#include "calendar/seasons.h"
#include "calendar/umm_al_qura.h"

namespace daygem {

namespace {

using namespace std::chrono;

long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long long floor_mod(long long a, long long b) { return a - b * floor_div(a, b); }

sys_days day_at(long long days_since_1970) { return sys_days{days{days_since_1970}}; }
long long day_number(sys_days day) { return day.time_since_epoch().count(); }

std::string words_of(unsigned day, std::string_view month, int year) {
  return std::to_string(day) + " " + std::string(month) + " " + std::to_string(year);
}

// ---- The Hebrew calendar, as its fixed arithmetic reckons it (Dershowitz
// and Reingold, Calendrical Calculations, chapter 8). Months are counted
// from Nisan, as the Torah counts them: Tishri, where the year starts, is 7.

// 1 Tishri of the year 1, as days from 1970-01-01.
constexpr long long hebrew_epoch = -2092590;

bool hebrew_leap(long long year) { return floor_mod(7 * year + 1, 19) < 7; }

/// The days from the epoch to the year's 1 Tishri, by its molad and the
/// first postponements.
long long hebrew_elapsed_days(long long year) {
  // Months of 29 days, 12 hours and 793 parts (of 1080 an hour) since the
  // molad of the epoch, BaHaRaD; the 12084 parts put noon, past which the
  // molad zaken postpones the year, at a day's change.
  const long long months = floor_div(235 * year - 234, 19);
  const long long parts = 12084 + 13753 * months;
  const long long day = 29 * months + floor_div(parts, 25920);
  // Lo ADU Rosh: never on a Sunday, Wednesday or Friday.
  return floor_mod(3 * (day + 1), 7) < 3 ? day + 1 : day;
}

/// The postponements that keep a year from 356 days (GaTaRaD) and the
/// year after a leap year from 382 (BeTUTaKPaT).
long long hebrew_year_delay(long long year) {
  const long long before = hebrew_elapsed_days(year - 1);
  const long long now = hebrew_elapsed_days(year);
  const long long after = hebrew_elapsed_days(year + 1);
  if (after - now == 356) return 2;
  if (now - before == 382) return 1;
  return 0;
}

long long worked_out_new_year(long long year) {
  return hebrew_epoch + hebrew_elapsed_days(year) + hebrew_year_delay(year);
}

// The years that reach into the Gregorian years the programs take, and one beside each end.
constexpr long long first_hebrew_year = 1000 + 3760 - 1;
constexpr long long last_hebrew_year = 9999 + 3761 + 1;

long long hebrew_new_year(long long year) {
  // Worked out once: a plan asks for each year's many times a line.
  static const std::vector<long long> known = [] {
    std::vector<long long> years;
    for (long long y = first_hebrew_year; y <= last_hebrew_year; ++y) years.push_back(worked_out_new_year(y));
    return years;
  }();
  if (year < first_hebrew_year || year > last_hebrew_year) return worked_out_new_year(year);
  return known[static_cast<std::size_t>(year - first_hebrew_year)];
}

long long hebrew_year_days(long long year) { return hebrew_new_year(year + 1) - hebrew_new_year(year); }

/// The days of month `month` (1 Nisan to 13 Adar II) of a year of `length` days.
long long hebrew_month_days(long long length, unsigned month) {
  const bool leap = length > 380;
  const bool short_month = month == 2 || month == 4 || month == 6 || month == 10 || month == 13 ||
                           (month == 12 && !leap) || (month == 8 && length % 10 != 5) ||
                           (month == 9 && length % 10 == 3);
  return short_month ? 29 : 30;
}

long long hebrew_day_number(long long year, unsigned month, unsigned day) {
  const long long new_year = hebrew_new_year(year);
  const long long length = hebrew_new_year(year + 1) - new_year;
  long long number = new_year + day - 1;
  const unsigned last_month = length > 380 ? 13 : 12;
  if (month < 7) {
    for (unsigned m = 7; m <= last_month; ++m) number += hebrew_month_days(length, m);
    for (unsigned m = 1; m < month; ++m) number += hebrew_month_days(length, m);
  } else {
    for (unsigned m = 7; m < month; ++m) number += hebrew_month_days(length, m);
  }
  return number;
}

// ADAR is the month of Purim: Adar II in a leap year. ADAR1, the month a
// leap year adds, is in leap years only.
std::optional<sys_days> hebrew_day(int year, unsigned month, bool leap, unsigned day) {
  if (month < 1 || month > 12 || (leap && month != 12)) return std::nullopt;
  if (month == 12 && hebrew_leap(year)) month = leap ? 12 : 13;
  if (leap && !hebrew_leap(year)) return std::nullopt;
  if (day < 1 || static_cast<long long>(day) > hebrew_month_days(hebrew_year_days(year), month)) return std::nullopt;
  return day_at(hebrew_day_number(year, month, day));
}

/// The date with the months as a leap year numbers them, 13 for Adar II.
OtherDate hebrew_date_numbered(sys_days when) {
  const long long number = day_number(when);
  // The mean year of 35975351/98496 days gives the year, or the one after.
  long long year = floor_div((number - hebrew_epoch) * 98496, 35975351) + 1;
  if (hebrew_new_year(year) > number) --year;
  if (hebrew_new_year(year + 1) <= number) ++year;
  const long long length = hebrew_year_days(year);
  unsigned month = number < hebrew_day_number(year, 1, 1) ? 7 : 1;
  while (number >= hebrew_day_number(year, month, 1) + hebrew_month_days(length, month)) ++month;
  return {static_cast<int>(year), month, false, static_cast<unsigned>(number - hebrew_day_number(year, month, 1) + 1)};
}

OtherDate hebrew_date(sys_days when) {
  OtherDate date = hebrew_date_numbered(when);
  if (date.month == 13)
    date.month = 12;
  else if (date.month == 12 && hebrew_leap(date.year))
    date.leap = true;
  return date;
}

std::string hebrew_words(sys_days when) {
  constexpr std::array<std::string_view, 13> names = {"Nisan",  "Iyyar",  "Sivan",   "Tammuz", "Av",
                                                      "Elul",   "Tishri", "Heshvan", "Kislev", "Tevet",
                                                      "Shevat", "Adar",   "Adar II"};
  OtherDate date = hebrew_date_numbered(when);
  std::string_view month = date.month == 12 && hebrew_leap(date.year) ? "Adar I" : names[date.month - 1];
  return words_of(date.day, month, date.year);
}

constexpr std::array<CalendarMonth, 19> hebrew_months = {{
    {"NISAN", 1},   {"IYYAR", 2},  {"IYAR", 2},    {"SIVAN", 3},   {"TAMMUZ", 4},       {"TAMUZ", 4},  {"AV", 5},
    {"ELUL", 6},    {"TISHRI", 7}, {"TISHREI", 7}, {"HESHVAN", 8}, {"CHESHVAN", 8},     {"KISLEV", 9}, {"TEVET", 10},
    {"SHEVAT", 11}, {"SHVAT", 11}, {"ADAR", 12},   {"ADAR2", 12},  {"ADAR1", 12, true},
}};

// ---- The Islamic calendars.

constexpr std::array<std::string_view, 12> islamic_names = {"Muharram", "Safar",     "Rabi I",       "Rabi II",
                                                            "Jumada I", "Jumada II", "Rajab",        "Shaban",
                                                            "Ramadan",  "Shawwal",   "Dhu al-Qadah", "Dhu al-Hijjah"};

constexpr std::array<CalendarMonth, 15> islamic_months = {{
    {"MUHARRAM", 1},
    {"SAFAR", 2},
    {"RABI1", 3},
    {"RABI2", 4},
    {"JUMADA1", 5},
    {"JUMADA2", 6},
    {"RAJAB", 7},
    {"SHABAN", 8},
    {"SHAABAN", 8},
    {"RAMADAN", 9},
    {"SHAWWAL", 10},
    {"DHULQADA", 11},
    {"DHULQIDAH", 11},
    {"DHULHIJJA", 12},
    {"DHULHIJJAH", 12},
}};

// The tabular calendar: 30-year cycles of 11 leap years (2, 5, 7, 10, 13,
// 16, 18, 21, 24, 26, 29), months of 30 and 29 days in turn, and the civil
// epoch, Friday 16 July 622 of the Julian calendar.
constexpr long long tabular_epoch = -492148;

bool tabular_leap(long long year) { return floor_mod(14 + 11 * year, 30) < 11; }

long long tabular_day_number(long long year, long long month, long long day) {
  return tabular_epoch - 1 + (year - 1) * 354 + floor_div(3 + 11 * year, 30) + 29 * (month - 1) + month / 2 + day;
}

std::optional<sys_days> tabular_day(int year, unsigned month, bool leap, unsigned day) {
  if (leap || month < 1 || month > 12 || day < 1) return std::nullopt;
  const unsigned length = month % 2 == 1 || (month == 12 && tabular_leap(year)) ? 30 : 29;
  if (day > length) return std::nullopt;
  return day_at(tabular_day_number(year, month, day));
}

OtherDate tabular_date(sys_days when) {
  const long long number = day_number(when);
  const long long year = floor_div(30 * (number - tabular_epoch) + 10646, 10631);
  const long long from_new_year = number - tabular_day_number(year, 1, 1);
  const auto month = static_cast<unsigned>(std::min<long long>(12, floor_div(11 * from_new_year + 330, 325)));
  return {static_cast<int>(year), month, false, static_cast<unsigned>(number - tabular_day_number(year, month, 1) + 1)};
}

std::string tabular_words(sys_days when) {
  OtherDate date = tabular_date(when);
  return words_of(date.day, islamic_names[date.month - 1], date.year);
}

// Reduced Julian Day 0 is 1858-11-16 at noon: 40588 days before 1970.
constexpr long long reduced_julian_1970 = 40588;

std::optional<sys_days> umm_al_qura_day(int year, unsigned month, bool leap, unsigned day) {
  if (year < umm_al_qura_first_year || year > umm_al_qura_last_year) return tabular_day(year, month, leap, day);
  if (leap || month < 1 || month > 12 || day < 1) return std::nullopt;
  std::span<const long> starts = umm_al_qura_month_starts();
  const std::size_t at = static_cast<std::size_t>(year - umm_al_qura_first_year) * 12 + month - 1;
  if (static_cast<long long>(day) > starts[at + 1] - starts[at]) return std::nullopt;
  return day_at(starts[at] - reduced_julian_1970 + day - 1);
}

OtherDate umm_al_qura_date(sys_days when) {
  std::span<const long> starts = umm_al_qura_month_starts();
  const long long reduced = day_number(when) + reduced_julian_1970;
  if (reduced < starts.front() || reduced >= starts.back()) return tabular_date(when);
  const auto next = std::upper_bound(starts.begin(), starts.end(), reduced);
  const auto month_index = static_cast<int>(next - starts.begin() - 1);
  return {umm_al_qura_first_year + month_index / 12, static_cast<unsigned>(month_index % 12 + 1), false,
          static_cast<unsigned>(reduced - *(next - 1) + 1)};
}

std::string umm_al_qura_words(sys_days when) {
  OtherDate date = umm_al_qura_date(when);
  return words_of(date.day, islamic_names[date.month - 1], date.year);
}

// 1 Farvardin of these falls within the Gregorian years 1000 to 9999.
constexpr long long first_persian_year = 1000 - 621;
constexpr long long last_persian_year = 9999 - 621;

// ---- The Persian solar calendar: 1 Farvardin is the day of the March
// equinox in Tehran's standard time, or the day after where it falls at
// noon or later there. Six months of 31 days, five of 30, then Esfand.

sys_days worked_out_nowruz(long long year) {
  const sys_seconds equinox = season_start(Season::march_equinox, std::chrono::year{static_cast<int>(year + 621)});
  const sys_seconds tehran = equinox + 3h + 30min;
  const sys_days day = floor<days>(tehran);
  return tehran - day < 12h ? day : day + days{1};
}

// The years of the Gregorian years the programs take, and one beside each end.
constexpr long long first_nowruz = first_persian_year - 1;
constexpr long long last_nowruz = last_persian_year + 1;

sys_days nowruz(long long year) {
  // Worked out once: a plan asks for each year's many times a line.
  static const std::vector<sys_days> known = [] {
    std::vector<sys_days> years;
    for (long long y = first_nowruz; y <= last_nowruz; ++y) years.push_back(worked_out_nowruz(y));
    return years;
  }();
  if (year < first_nowruz || year > last_nowruz) return worked_out_nowruz(year);
  return known[static_cast<std::size_t>(year - first_nowruz)];
}

long long persian_month_start(unsigned month) { return month <= 7 ? 31 * (month - 1) : 186 + 30 * (month - 7); }

std::optional<sys_days> persian_day(int year, unsigned month, bool leap, unsigned day) {
  if (leap || month < 1 || month > 12 || day < 1 || day > (month <= 6 ? 31u : 30u)) return std::nullopt;
  const sys_days start = nowruz(year);
  const sys_days wanted = start + days{persian_month_start(month) + day - 1};
  if (month == 12 && wanted >= nowruz(year + 1)) return std::nullopt;
  return wanted;
}

OtherDate persian_date(sys_days when) {
  long long year = static_cast<int>(year_month_day{when}.year()) - 621;
  if (when < nowruz(year)) --year;
  const long long from_new_year = (when - nowruz(year)).count();
  unsigned month = 12;
  while (persian_month_start(month) > from_new_year) --month;
  return {static_cast<int>(year), month, false, static_cast<unsigned>(from_new_year - persian_month_start(month) + 1)};
}

constexpr std::array<std::string_view, 12> persian_names = {"Farvardin", "Ordibehesht", "Khordad", "Tir",
                                                            "Mordad",    "Shahrivar",   "Mehr",    "Aban",
                                                            "Azar",      "Dey",         "Bahman",  "Esfand"};

std::string persian_words(sys_days when) {
  OtherDate date = persian_date(when);
  return words_of(date.day, persian_names[date.month - 1], date.year);
}

constexpr std::array<CalendarMonth, 14> persian_months = {{
    {"FARVARDIN", 1},
    {"ORDIBEHESHT", 2},
    {"KHORDAD", 3},
    {"TIR", 4},
    {"MORDAD", 5},
    {"AMORDAD", 5},
    {"SHAHRIVAR", 6},
    {"MEHR", 7},
    {"ABAN", 8},
    {"AZAR", 9},
    {"DEY", 10},
    {"DEI", 10},
    {"BAHMAN", 11},
    {"ESFAND", 12},
}};

// ---- The lunisolar calendars of China, Korea and Vietnam: no words for
// their months, which go by number, "CHINESE 08-15", "CHINESE LEAP 04-01".

template <Lunisolar calendar>
std::optional<sys_days> lunisolar_day(int year, unsigned month, bool leap, unsigned day) {
  return lunar_day(calendar, year, month, leap, day);
}

template <Lunisolar calendar>
OtherDate lunisolar_date(sys_days when) {
  const LunarDate date = lunar_date_of(calendar, when);
  // Out of range, the Gregorian year bounds the years a rule looks in.
  if (date.month == 0) return {static_cast<int>(year_month_day{when}.year()), 0, false, 0};
  return {date.year, date.month, date.leap, date.day};
}

template <Lunisolar calendar>
std::string lunisolar_words(sys_days when) {
  const LunarDate date = lunar_date_of(calendar, when);
  if (date.month == 0) return "no date of this calendar";
  return "day " + std::to_string(date.day) + " of " + (date.leap ? "leap " : "") + "month " +
         std::to_string(date.month) + ", " + std::to_string(date.year);
}

constexpr std::array<OtherCalendar, 7> calendars = {{
    {"HEBREW", hebrew_months, true, false, hebrew_day, hebrew_date, hebrew_words},
    {"ISLAMIC", islamic_months, true, true, umm_al_qura_day, umm_al_qura_date, umm_al_qura_words},
    {"TABULAR", islamic_months, false, true, tabular_day, tabular_date, tabular_words},
    {"PERSIAN", persian_months, true, false, persian_day, persian_date, persian_words},
    {"CHINESE",
     {},
     false,
     false,
     lunisolar_day<Lunisolar::chinese>,
     lunisolar_date<Lunisolar::chinese>,
     lunisolar_words<Lunisolar::chinese>},
    {"KOREAN",
     {},
     false,
     false,
     lunisolar_day<Lunisolar::korean>,
     lunisolar_date<Lunisolar::korean>,
     lunisolar_words<Lunisolar::korean>},
    {"VIETNAMESE",
     {},
     false,
     false,
     lunisolar_day<Lunisolar::vietnamese>,
     lunisolar_date<Lunisolar::vietnamese>,
     lunisolar_words<Lunisolar::vietnamese>},
}};

}  // namespace

std::span<const OtherCalendar> other_calendars() { return calendars; }

const OtherCalendar& other_calendar(CalendarId id) { return calendars[static_cast<std::size_t>(id)]; }

}  // namespace daygem
